#pragma once

#include "music/midi/MidiFile.h"

#include <string>

namespace virelle {

struct Platform;

/// In debug mode, writes a song's statistics, event lists and note lists as text into the
/// documents folder: "<song>.stats", "<song>.opus" and "<song>.score".
void writeContentForDebug(const Platform& platform, const std::string& songFile,
                          const MidiFile& events, const MidiFile& notes);

} // namespace virelle
