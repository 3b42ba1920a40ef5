#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/time/Transitions.h"

namespace virelle {
class Random;
}

/// Stock animations of display objects.
namespace virelle::effect {

Transition zoom(DisplayObject& object, double scale, Milliseconds time, Action onComplete = {},
                Easing easing = {});
Transition fade(DisplayObject& object, double alpha, Milliseconds time, Action onComplete = {},
                Easing easing = {});
Transition rotate(DisplayObject& object, double angle, Milliseconds time, Action onComplete = {});
/// From below the screen up to where the object stands now.
Transition flyIn(DisplayObject& object, Milliseconds time, Easing easing, Action onComplete = {});
Transition flyOut(DisplayObject& object, Milliseconds time, Easing easing, Action onComplete = {});

struct Shake {
    /// The jumps, and the return home as the last.
    int count = 1;
    /// Of each jump.
    Milliseconds time{0};
    /// By default 5 and 10 design units.
    std::optional<double> minOffset;
    std::optional<double> maxOffset;
    Action onComplete;
};

/// Jumps about the object's place, never twice to the same side, and comes back.
void shake(DisplayObject& object, Random& random, const Shake& options);

} // namespace virelle::effect
