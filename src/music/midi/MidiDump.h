#pragma once

#include "music/midi/MidiFile.h"

#include <string>

namespace virelle {

/// The division and every event of every track as text, one event a line.
std::string describeEvents(const MidiFile& file);

/// Statistics of note lists as text: for each track its notes, range, channels and programs.
std::string describeStatistics(const MidiFile& notes);

} // namespace virelle
