#pragma once

#include "engine/graphics/Geometry.h"

namespace virelle {

/// Pushes the particles within its radius one way. It lies in its emitter's space.
struct WindField {
    double x = 0;
    double y = 0;
    /// Where it blows to, in degrees: 0 is up, 90 to the right.
    double rotation = 0;
    double strength = 0;
    double radius = 0;
    bool isEnabled = false;
};

} // namespace virelle
