#pragma once

#include "engine/graphics/Color.h"

/// The look that the songbook's parts share: ivory cards on the night. Lengths are in dp.
namespace virelle::songbookStyle {

inline constexpr Color night = Color::hex(0x121e45);
inline constexpr Gradient header{Color::hex(0x2b5cae), Color::hex(0x1a3a7c)};
inline constexpr Color gold = Color::hex(0xf6c453);
inline constexpr Color ivory = Color::hex(0xfffdf8);
inline constexpr Color selectedCard = Color::hex(0xeaf3ff);
inline constexpr Color ink = Color::hex(0x2a2d3a);
inline constexpr Color muted = Color::hex(0x757b8a);
/// The action blue, dark enough for text on a card.
inline constexpr Color accent = Color::hex(0x1f6fd0);
/// For the buttons that publish.
inline constexpr Color pink = Color::hex(0xe5457f);
/// For quiet text on the night.
inline constexpr Color mist = Color::hex(0xaab6d6);

inline constexpr double barHeight = 60;
inline constexpr double songRowHeight = 72;
/// Where the texts of every row start.
inline constexpr double textLeft = 72;

} // namespace virelle::songbookStyle
