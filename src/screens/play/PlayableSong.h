#pragma once

#include "engine/base/Callback.h"
#include "music/SongLoader.h"

namespace virelle {

struct Services;

/// Loads a part for a play mode: a song with at least one step, or nothing. A file that cannot be
/// read ends in an alert, and one whose melody track is unclear in `chooseTrack`.
std::optional<LoadedSong> loadPlayableSong(Services& services, const SongRecord& part,
                                           const SongLoadOptions& options,
                                           const Action& chooseTrack);

} // namespace virelle
