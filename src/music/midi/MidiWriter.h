#pragma once

#include "music/midi/MidiFile.h"

#include <string>

namespace virelle {

/// The bytes of a Standard MIDI File: format 0 for a single track, else format 1. A file without
/// tracks is written with one empty track.
///
/// Events need not be in order; those of the same time keep theirs. Times may be fractional: each
/// delta loses its fraction separately.
std::string writeMidi(const MidiFile& file);

} // namespace virelle
