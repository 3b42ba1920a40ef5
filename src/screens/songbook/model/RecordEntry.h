#pragma once

#include "core/files/FoundFile.h"
#include "music/SongRecord.h"

namespace virelle {

/// The song that stands for a recording, or for a MIDI file found on the device.
SongRecord recordEntry(const FoundFile& file);

} // namespace virelle
