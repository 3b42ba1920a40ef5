/*
 * Turns gestures into touch events for the runtime, all under one finger id, and runs frames
 * between the moves.
 */
#include "support/Gestures.h"

#include "engine/Runtime.h"
#include "support/Frames.h"

namespace virelle::test {

namespace {

constexpr TouchId finger = 1;
constexpr Milliseconds stepTime = 16ms;

} // namespace

void click(Point place) {
    runtime().feedTouch(TouchPhase::Began, finger, place);
    lift(place);
}

void drag(Point from, Point to, Milliseconds time) {
    runtime().feedTouch(TouchPhase::Began, finger, from);
    // 100ms makes 6 steps; less than 16ms makes none, and the finger stays at `from`.
    const int steps = static_cast<int>(time / stepTime);
    for (int step = 1; step <= steps; ++step) {
        runFrames(time / steps);
        // At the last step the factor is 1, so the finger ends on `to`.
        runtime().feedTouch(TouchPhase::Moved, finger, from + (to - from) * (1.0 * step / steps));
    }
}

void lift(Point place) {
    runtime().feedTouch(TouchPhase::Ended, finger, place);
}

void fling(Point from, Point to, Milliseconds time) {
    drag(from, to, time);
    lift(to);
}

void dragAndRest(Point from, Point to) {
    drag(from, to, 2000ms);
    runFrames(200ms);
    lift(to);
}

} // namespace virelle::test
