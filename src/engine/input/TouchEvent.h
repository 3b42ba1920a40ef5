#pragma once

#include "engine/base/Time.h"
#include "engine/graphics/Geometry.h"

namespace virelle {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

using TouchId = int;

/// One step of a finger, in content coordinates. To make a synthetic one, fill it in and emit it
/// on an object's `touch`.
struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    TouchId id = 0;
    double x = 0;
    double y = 0;
    double xStart = 0;
    double yStart = 0;
    Milliseconds time{0};
    /// The receiver must not take the focus: the event is forwarded or made up.
    bool skipFocus = false;
    /// The receiver must let go without acting.
    bool skipPerfrom = false;

    Point position() const { return {x, y}; }
    Point start() const { return {xStart, yStart}; }
    /// Ended or cancelled.
    bool isRelease() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

/// A finger that lifted close to where it came down. It follows the touch's own end.
struct TapEvent {
    double x = 0;
    double y = 0;
};

struct WheelEvent {
    /// How far the content should move, in content units.
    Point delta;
};

} // namespace virelle
