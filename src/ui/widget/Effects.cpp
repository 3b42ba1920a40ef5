#include "ui/widget/Effects.h"

#include "engine/Runtime.h"

namespace virelle::effect {

namespace {

double belowScreen(const DisplayObject& object) {
    return 1.1 * runtime().contentSize().height + object.height() / 2;
}

Transition slide(DisplayObject& object, double y, Milliseconds time, Easing easing, Action done) {
    return transitions().to(
        object, {.y = y, .time = time, .easing = std::move(easing), .onComplete = std::move(done)});
}

} // namespace

Transition zoom(DisplayObject& object, double scale, Milliseconds time, Action onComplete,
                Easing easing) {
    return transitions().to(object, {.scale = scale,
                                     .time = time,
                                     .easing = std::move(easing),
                                     .onComplete = std::move(onComplete)});
}

Transition fade(DisplayObject& object, double alpha, Milliseconds time, Action onComplete,
                Easing easing) {
    return transitions().to(object, {.alpha = alpha,
                                     .time = time,
                                     .easing = std::move(easing),
                                     .onComplete = std::move(onComplete)});
}

Transition rotate(DisplayObject& object, double angle, Milliseconds time, Action onComplete) {
    return transitions().to(object, {.rotation = angle,
                                     .time = time,
                                     .easing = Easing::InQuad,
                                     .onComplete = std::move(onComplete)});
}

Transition flyIn(DisplayObject& object, Milliseconds time, Easing easing, Action onComplete) {
    const double restY = std::exchange(object.y, belowScreen(object));
    return slide(object, restY, time, std::move(easing), std::move(onComplete));
}

Transition flyOut(DisplayObject& object, Milliseconds time, Easing easing, Action onComplete) {
    return slide(object, belowScreen(object), time, std::move(easing), std::move(onComplete));
}

} // namespace virelle::effect
