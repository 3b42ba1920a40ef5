#pragma once

#include "core/Device.h"

namespace virelle {

/// Whether the screen has room for larger panels.
inline bool isTallScreen() {
    return device().nativeHeight > 600 * dp;
}

/// The unit of this mode's panels: dp, a fifth larger on a tall screen.
inline double panelUnit() {
    return (isTallScreen() ? 1.2 : 1) * dp;
}

} // namespace virelle
