#pragma once

#include "engine/graphics/Color.h"
#include "screens/instrument/StringLine.h"

#include <array>

namespace virelle {

/// The colour of each string's notes and beam, from the lowest string.
inline constexpr std::array<Color, violinStringCount> stringColors{
    Color::hex(0xb56bff), Color::hex(0x2fd8ff), Color::hex(0x4be37a), Color::hex(0xffa62e)};

} // namespace virelle
