#pragma once

#include "engine/graphics/Color.h"
#include "engine/graphics/Effect.h"
#include "engine/graphics/Mask.h"
#include "engine/graphics/TextLayout.h"

#include <optional>
#include <variant>

namespace virelle {

/// The steps of a DisplayList. Each is given in the space of its object.
namespace draw {

struct Image {
    Picture picture;
    Bounds bounds;
    /// Multiplies the pixels, its alpha included.
    Color tint;
    /// Comes after the tint.
    std::optional<Filter> filter;
    bool operator==(const Image&) const = default;
};

/// A rectangle, with round corners up to a full circle.
struct Shape {
    Bounds bounds;
    double cornerRadius = 0;
    Color fill;
    std::optional<Gradient> gradient;
    Stroke stroke;
    bool operator==(const Shape&) const = default;
};

struct Line {
    std::vector<Point> points;
    Stroke stroke;
    bool operator==(const Line&) const = default;
};

struct Text {
    std::shared_ptr<const TextLayout> layout;
    Point topLeft;
    Color color;
    bool operator==(const Text&) const = default;
};

/// The steps up to the matching End show only inside the bounds.
struct BeginClip {
    Bounds bounds;
    bool operator==(const BeginClip&) const = default;
};

/// The steps up to the matching End show only through the mask.
struct BeginMask {
    Mask mask;
    bool operator==(const BeginMask&) const = default;
};

/// The steps up to the matching End show only in a sector about the centre of the bounds.
struct BeginWipe {
    Bounds bounds;
    RadialWipe wipe;
    bool operator==(const BeginWipe&) const = default;
};

struct End {
    bool operator==(const End&) const = default;
};

} // namespace draw

/// How a step is drawn: what its object has from itself and from its ancestors.
struct DrawState {
    /// From the object's space to content coordinates.
    Transform transform;
    double alpha = 1;
    BlendMode blendMode = BlendMode::Normal;

    bool operator==(const DrawState&) const = default;
};

struct DrawStep {
    DrawState state;
    std::variant<draw::Image, draw::Shape, draw::Line, draw::Text, draw::BeginClip, draw::BeginMask,
                 draw::BeginWipe, draw::End>
        what;

    bool operator==(const DrawStep&) const = default;
};

/// All that a display tree shows, flat and bottom first. It is plain data, so two equal lists are
/// the same picture and the second need not be painted.
struct DisplayList {
    std::vector<DrawStep> steps;

    bool operator==(const DisplayList&) const = default;
};

} // namespace virelle
