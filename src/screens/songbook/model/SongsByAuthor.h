#pragma once

#include "screens/songbook/model/SongTab.h"

#include <functional>
#include <optional>
#include <span>

namespace virelle {

/// Names the group that lists a song's file, if any does.
using GroupCategoryOf = std::function<std::optional<std::string>(const std::string& file)>;

/// The catalogue by author, authors in order and each song once. Of an author's songs with one
/// title, the later ones carry their group's name after the title, as "Silent Night (Easy)".
std::vector<SongGroup> songsByAuthor(std::span<const SongRecord> catalogue,
                                     const GroupCategoryOf& groupCategoryOf);

} // namespace virelle
