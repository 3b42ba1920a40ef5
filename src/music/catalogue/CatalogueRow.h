#pragma once

#include "music/SongRecord.h"

#include <span>
#include <string_view>

namespace virelle {

/// The fixed list of the songbook that a song belongs to.
enum class SongCollection { None, ChristmasEasy, ChristmasAdvanced, Popular };

/// What is written down about one shipped song. Its files and the keys of its other parts follow
/// from that.
struct CatalogueRow {
    enum class Scale { Major, Minor };

    /// The name of its score in assets/songs, without ".abc". Players' records are kept under it,
    /// so it never changes.
    std::string_view name;
    std::string_view title;
    std::string_view author;
    int level = 1;
    int unlockLevel = 1;
    /// The violin part's key.
    std::string_view root;
    Scale scale = Scale::Major;
    SongCollection collection = SongCollection::None;

    SongRecord toRecord() const;
};

/// The id of the shipped song with this name.
std::string songIdOf(std::string_view name);

/// Every shipped song, the easy ones first.
std::span<const CatalogueRow> catalogueRows();

} // namespace virelle
