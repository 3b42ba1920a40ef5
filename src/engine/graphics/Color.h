#pragma once

#include "engine/graphics/Geometry.h"

#include <cstdint>
#include <optional>

namespace virelle {

/// Channels from 0 to 1, not premultiplied. `Color{1, 0.5, 0}` is an opaque orange.
struct Color {
    double red = 1;
    double green = 1;
    double blue = 1;
    double alpha = 1;

    static constexpr Color grey(double level, double alpha = 1) {
        return {level, level, level, alpha};
    }
    static constexpr Color white(double alpha = 1) { return grey(1, alpha); }
    static constexpr Color black(double alpha = 1) { return grey(0, alpha); }
    static constexpr Color transparent() { return black(0); }
    /// From channels of 0 to 255.
    static constexpr Color rgb(double red, double green, double blue, double alpha = 1) {
        return {red / 255, green / 255, blue / 255, alpha};
    }
    /// From 0xRRGGBB.
    static constexpr Color hex(std::uint32_t value, double alpha = 1) {
        return rgb(value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF, alpha);
    }

    constexpr Color withAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }
    bool operator==(const Color&) const = default;
};

/// A linear gradient across a shape, from `from` at one edge to `to` at the opposite one, or
/// between two points of its box.
struct Gradient {
    enum class Direction { Down, Up, Right, Left };
    /// Where `from` and `to` stand, as fractions of the box's width and height from its top left.
    /// Beyond them each colour goes on unchanged.
    struct Axis {
        Point from;
        Point to;

        bool operator==(const Axis&) const = default;
    };

    Color from;
    Color to;
    Direction direction = Direction::Down;
    /// In place of the direction.
    std::optional<Axis> axis;

    bool operator==(const Gradient&) const = default;
};

/// A line centred on a shape's outline. There is none at width 0.
struct Stroke {
    double width = 0;
    Color color;

    bool operator==(const Stroke&) const = default;
};

enum class BlendMode { Normal, Add };

} // namespace virelle
