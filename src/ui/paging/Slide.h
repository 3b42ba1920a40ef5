#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Time.h"
#include "engine/time/Easing.h"

namespace virelle {

/// How a tab indicator or a strip of pages moves to a new selection. `Slide{}` is the usual way.
struct Slide {
    Milliseconds time{300};
    Easing easing = Easing::OutQuad;
    Action onComplete;
};

} // namespace virelle
