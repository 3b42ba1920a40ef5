#pragma once

#include "music/Instrument.h"

#include <string>
#include <string_view>

namespace virelle {

/// How an instrument's part of a shipped song is derived from the score, which is for the violin.
/// The shifts are semitones, and differ only by octaves.
struct SongPart {
    std::string_view filePrefix;
    int melodyShift = 0;
    int bassShift = 0;
    int harmonyShift = 0;

    std::string fileName(std::string_view songId) const {
        return std::string(filePrefix).append(songId);
    }
};

/// The viola is tuned a fifth below the violin and the cello an octave below that, so a melody
/// keeps its strings and fingers. The cello's harmony moves above it: below, it would be mud.
inline constexpr PerInstrument<SongPart> songParts{
    .violin = {},
    .viola = {.filePrefix = "viola_", .melodyShift = -7, .bassShift = -7, .harmonyShift = -7},
    .cello = {.filePrefix = "cello_", .melodyShift = -19, .bassShift = -7, .harmonyShift = 5},
};

} // namespace virelle
