#pragma once

#include "music/SongRecord.h"

#include <string>
#include <vector>

/// The fixed choices among the shipped songs. The lists hold song ids.
namespace virelle::songCollections {

std::vector<std::string> christmasEasy();
std::vector<std::string> christmasAdvanced();
std::vector<std::string> popular();

/// The three songs that are always among the favourites, in their order.
std::vector<std::string> defaultFavorites();
/// The four carols played behind the mode carousel.
std::vector<std::string> carousel();

/// The song that follows the bowing tutorial.
SongRecord tutorialSong();
/// What a songbook picks as its "random" song for a tutorial: a carol in a file of its own.
SongRecord tutorialCarol();

} // namespace virelle::songCollections
