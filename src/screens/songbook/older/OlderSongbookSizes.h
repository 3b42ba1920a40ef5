#pragma once

#include "engine/graphics/Color.h"

#include <array>

/// The measures of the older songbook, in dp, and its colours.
namespace virelle::olderSongbook {

inline constexpr double headerHeight = 56;
inline constexpr double searchWidth = 300;
inline constexpr double searchHeight = 38;
inline constexpr double textSize = 16;
inline constexpr double margin = 10;
inline constexpr double stripHeight = 46;
inline constexpr double stripShadow = 6;
inline constexpr double buttonHeight = 34;
inline constexpr double groupRowHeight = 36;
inline constexpr double songRowHeight = 64;
/// Of the content width, for each cell of the category strip.
inline constexpr double cellsPerWidth = 5.3;

/// One for each category, by its place in the strip; later ones take the last.
inline constexpr std::array categoryColors{
    Color::hex(0xe2574c), Color::hex(0xf0558c), Color::hex(0x3c8fed), Color::hex(0x4caf50),
    Color::hex(0xf5a623), Color::hex(0x9b59b6), Color::hex(0x1abc9c), Color::hex(0xc8661c),
};

inline constexpr Color groupText = Color::grey(0.55);
inline constexpr Color groupLine = Color::grey(0.82);

} // namespace virelle::olderSongbook
