/*
 * Gives compile-time colours: four solid ones and, for earned rows and lines, black at about a
 * tenth of full strength, so that what lies beneath shows through.
 */
#pragma once

#include "engine/graphics/Color.h"

/// The colours of the daily challenge.
namespace virelle::challengeColors {

inline constexpr Color orange = Color::hex(0xf58a1f);
inline constexpr Color amount = Color::hex(0xdd6f08);
inline constexpr Color disabled = Color::hex(0x8a8f9c);
inline constexpr Color ownRow = Color::hex(0xffe2b3);
inline constexpr Color earnedRow = Color::black(0.09);
inline constexpr Color line = Color::black(0.1);

} // namespace virelle::challengeColors
