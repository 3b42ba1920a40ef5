#pragma once

#include "core/language/StringKey.h"
#include "music/SongRecord.h"

#include <string>
#include <vector>

namespace virelle {

/// Songs under one header.
struct SongGroup {
    /// The header's text, which is not translated.
    std::string category;
    std::vector<SongRecord> songs;
};

/// One tab of a songbook. It has either groups or a flat list of songs, and is known by its name.
struct SongTab {
    StringKey name;
    /// A frame name.
    std::string icon;
    std::vector<SongGroup> list;
    std::vector<SongRecord> songs;
};

} // namespace virelle
