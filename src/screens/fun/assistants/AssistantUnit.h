#pragma once

#include "core/Device.h"

namespace virelle {

/// The unit of the assistants' column and of the tutorial's texts: dp, but less on a short screen.
inline double assistantUnit() {
    return device().nativeHeight < 340 * dp ? dp * deviceScale : dp;
}

} // namespace virelle
