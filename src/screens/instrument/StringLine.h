#pragma once

#include "engine/graphics/Geometry.h"

#include <array>
#include <cstddef>

namespace virelle {

/// Strings count from the lowest-pitched one, the bow's sectors from the flattest; both from 0.
inline constexpr std::size_t violinStringCount = 4;

/// The flattest sector plays the highest string.
constexpr std::size_t stringOfSector(std::size_t sector) {
    return violinStringCount - 1 - sector;
}

constexpr std::size_t sectorOfString(std::size_t string) {
    return stringOfSector(string);
}

/// The playing length of a string: from the nut down and to the left to where it is bowed.
struct StringLine {
    Point start;
    Point target;

    double length() const { return (start - target).length(); }
    /// In degrees: the direction from the target to the start.
    double rotation() const;
    /// The point that far up the string from the target.
    Point pointAt(double distance) const;
};

using StringLines = std::array<StringLine, violinStringCount>;

} // namespace virelle
