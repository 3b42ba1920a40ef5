#pragma once

#include "music/Instrument.h"

namespace virelle {

/// As a MIDI key.
inline constexpr PerInstrument<int> lowestOpenString{55, 48, 36};
/// The semitones from one open string to the next: all three instruments are tuned in fifths.
inline constexpr int stringInterval = 7;

/// The MIDI key of a string, counted from the lowest, stopped that many semitones above the nut.
constexpr int stoppedPitch(Instrument instrument, std::size_t string, int stop) {
    return lowestOpenString[instrument] + stringInterval * static_cast<int>(string) + stop;
}

} // namespace virelle
