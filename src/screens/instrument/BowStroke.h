#pragma once

#include "engine/graphics/Geometry.h"

namespace virelle {

/// Forward is away from the bow holder.
enum class BowDirection { Forward, Backward };

/// One stretch of the bow's way along its length.
struct BowStroke {
    BowDirection direction = BowDirection::Forward;
    /// Where the finger is, in content coordinates.
    Point position;
};

} // namespace virelle
