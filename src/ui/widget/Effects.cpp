/*
 * Builds ready-made animations on the transition system. Zooms, fades, rotations and flights each
 * start one transition and return its handle, and both flights use the same point below the
 * screen. shake() instead prepares a list of absolute stops and gives it to travel(), which starts
 * each leg when the one before completes and returns no handle.
 */
#include "ui/widget/Effects.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/system/Random.h"

#include <array>

namespace virelle::effect {

namespace {

// With a content height of 1000 and an object 100 high this is 1100 + 50 = 1150. Half the height
// clears the upper part of a centred object.
double belowScreen(const DisplayObject& object) {
    return 1.1 * runtime().contentSize().height + object.height() / 2;
}

Transition slide(DisplayObject& object, double y, Milliseconds time, Easing easing, Action done) {
    return transitions().to(
        object, {.y = y, .time = time, .easing = std::move(easing), .onComplete = std::move(done)});
}

/// Visits the stops from the last to the first.
void travel(DisplayObject& object, std::vector<Point> stops, Milliseconds time, Action done) {
    // The list is empty once the last leg has ended, so done runs a single time, at the very end.
    if (stops.empty()) {
        runIfSet(done);
        return;
    }
    const Point next = stops.back();
    stops.pop_back();
    // The remaining stops are copied into the callback, because this call returns before the leg
    // is over.
    const auto goOn = [&object, stops, time, done] { travel(object, stops, time, done); };
    transitions().to(object, {.x = next.x, .y = next.y, .time = time, .onComplete = goOn});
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
    // belowScreen() is evaluated before the exchange, which then moves the object down and hands
    // back its old y as the goal. The object must therefore be at its resting place when this is
    // called.
    const double restY = std::exchange(object.y, belowScreen(object));
    return slide(object, restY, time, std::move(easing), std::move(onComplete));
}

Transition flyOut(DisplayObject& object, Milliseconds time, Easing easing, Action onComplete) {
    return slide(object, belowScreen(object), time, std::move(easing), std::move(onComplete));
}

void shake(DisplayObject& object, Random& random, const Shake& options) {
    constexpr std::array<Point, 4> quadrants{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
    const auto offset = [&] {
        // Drawn separately for x and y, with both limits cut to whole numbers.
        return random.integer(static_cast<int>(options.minOffset.value_or(5 * deviceScale)),
                              static_cast<int>(options.maxOffset.value_or(10 * deviceScale)));
    };
    // Home stands at the front and travel() takes from the back, so home is reached last.
    std::vector<Point> stops{object.position()};
    std::size_t quadrant = 0;
    for (int jump = 1; jump < options.count; ++jump) {
        const std::size_t picked = random.index(quadrants.size());
        // A repeated pick moves on to the next quadrant: 3 after 3 becomes 4 % 4 = 0. As quadrant
        // begins at 0, the first jump does not go to {1, 1}.
        quadrant = picked == quadrant ? (picked + 1) % quadrants.size() : picked;
        const Point side = quadrants[quadrant];
        const Point stop = object.position() + Point{side.x * offset(), side.y * offset()};
        // Inserting right behind home keeps the earliest jump at the back. A count of 4 gives
        // home, third, second, first; a count of 1 leaves home alone, and the object moves to
        // where it already is.
        stops.insert(stops.begin() + 1, stop);
    }
    travel(object, std::move(stops), options.time, options.onComplete);
}

} // namespace virelle::effect
