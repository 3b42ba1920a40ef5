#pragma once

#include "engine/graphics/Geometry.h"

#include <string>

namespace virelle {

/// A screen that atlases and layout files are made for.
struct ResolutionProfile {
    std::string name;
    /// "SD", "HD", "SemiHD" or "HDL": which atlases go with it.
    std::string type = "HD";
    /// Turned to the device's orientation.
    Size size;
    /// The device is not that size, so layouts are scaled.
    bool smartLayout = false;
};

} // namespace virelle
