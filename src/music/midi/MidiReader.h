#pragma once

#include "music/midi/MidiFile.h"

#include <optional>
#include <string_view>

namespace virelle {

/// Reads a Standard MIDI File of format 0, 1 or 2 into event lists, one for each track chunk.
///
/// Unknown chunks are skipped, and a damaged or cut-off track is read as far as it is whole. Bytes
/// that are no MIDI file read as division 1000 with one empty track. There is no result for a file
/// whose ticks cannot be turned into time: division 0, a time-code division or tempo 0.
std::optional<MidiFile> readMidi(std::string_view bytes);

} // namespace virelle
