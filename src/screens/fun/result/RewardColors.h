#pragma once

#include "engine/graphics/Color.h"

/// The colours of the result and level-up pages, which stand on a dark stage.
namespace virelle::rewardColors {

inline constexpr Color gold = Color::hex(0xf6c453);
inline constexpr Color ivory = Color::hex(0xfffdf8);
inline constexpr Color muted = Color::hex(0xb9c4e2);
inline constexpr Color card = Color::hex(0x0a1027, 0.7);
inline constexpr Color cardRim = gold.withAlpha(0.4);
inline constexpr Gradient goldFace{Color::hex(0xffe08a), Color::hex(0xe9a62e)};
inline constexpr Gradient blueFace{Color::hex(0x2b5cae), Color::hex(0x1a3a7c)};

} // namespace virelle::rewardColors
