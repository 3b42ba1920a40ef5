#pragma once

#include "engine/io/Files.h"

#include <string>
#include <vector>

namespace virelle::test {

/// A melody of five quarter notes at 480 ticks a beat, D4 to A4, whose file sets no tempo until
/// the fifth note: one beat a second from there on. Its first beat lasts 500 ms, as in any file
/// without a tempo of its own.
std::string lateTempoSong();

/// When each note of a MIDI file starts, in milliseconds of song time, as a MIDI library of other
/// authors reads the file, so that a mistake of our own reader cannot hide in the expected times.
std::vector<double> noteStartsByOutsideReader(const Path& file);

} // namespace virelle::test
