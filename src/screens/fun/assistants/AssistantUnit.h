#pragma once

#include "core/Device.h"

#include <algorithm>

namespace virelle {

/// The unit of the assistants' column and of the tutorial's texts: dp, but less on a short screen,
/// and more on a tablet, where they would be lost beside the violin.
inline double assistantUnit() {
    if (device().nativeHeight < 340 * dp)
        return dp * deviceScale;
    return std::max<double>(dp, 1.2 * deviceScale);
}

} // namespace virelle
