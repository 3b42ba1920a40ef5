#pragma once

#include "engine/graphics/Picture.h"

namespace virelle {

/// A picture through which an object is seen: white and opaque shows it; black, transparent and
/// everything outside the picture hide it. Its centre lies at (x, y) of the object's own space.
struct Mask {
    Picture picture;
    double x = 0;
    double y = 0;
    double xScale = 1;
    double yScale = 1;

    Bounds bounds() const;
    bool operator==(const Mask&) const = default;
};

/// Shows only a sector of an object, about the centre of its bounds.
struct RadialWipe {
    /// From 0 (nothing) to 1 (all), sweeping clockwise.
    double progress = 1;
    /// In degrees clockwise from twelve o'clock.
    double startAngle = 0;

    bool operator==(const RadialWipe&) const = default;
};

} // namespace virelle
