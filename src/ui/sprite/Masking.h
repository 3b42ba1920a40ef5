#pragma once

#include "engine/display/DisplayObject.h"

namespace virelle {

struct MaskPlacement {
    double x = 0;
    double y = 0;
    /// For the app's standard masks, whose pictures count as 554 units square.
    std::optional<double> width;
    std::optional<double> height;
};

/// Shows an object only through a picture.
void setMask(DisplayObject& object, Picture mask, const MaskPlacement& placement = {});

} // namespace virelle
