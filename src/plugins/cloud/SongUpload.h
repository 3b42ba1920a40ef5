#pragma once

#include "engine/io/Files.h"

namespace virelle {

/// A recording to be published.
struct SongUpload {
    Path localPath;
    /// The name to store it under.
    std::string filename;
    std::string songTitle;
    /// Tells this song from those of other players with the same title.
    std::string folder;
};

} // namespace virelle
