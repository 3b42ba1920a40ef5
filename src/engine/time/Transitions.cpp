/*
 * Moves numbers and members of display objects over time. A Tween is reduced to a NumberTween from
 * 0 to 1, whose steps write the chosen members, so that to, from and animate share start and one
 * State. The list m_running owns the states while handles watch them weakly. Cancelling sets a
 * mark; step advances the states by the clock and then removes those that are over or whose target
 * is gone.
 */
#include "engine/time/Transitions.h"

#include "engine/Runtime.h"
#include "engine/display/DisplayObject.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace virelle {

namespace {

/// A member of a display object that a Tween can change.
struct Property {
    // Points to the optional in the Tween; an empty one leaves the member out of the animation.
    std::optional<double> Tween::*goal;
    double (*read)(const DisplayObject&);
    void (*write)(DisplayObject&, double);
};

// The member is a template argument and not a capture, because only lambdas without captures turn
// into function pointers.
template <double DisplayObject::*member>
constexpr Property plain(std::optional<double> Tween::*goal) {
    return {goal, [](const DisplayObject& object) { return object.*member; },
            [](DisplayObject& object, double value) { object.*member = value; }};
}

constexpr std::array properties{
    plain<&DisplayObject::x>(&Tween::x),
    plain<&DisplayObject::y>(&Tween::y),
    plain<&DisplayObject::xScale>(&Tween::xScale),
    plain<&DisplayObject::yScale>(&Tween::yScale),
    plain<&DisplayObject::rotation>(&Tween::rotation),
    plain<&DisplayObject::alpha>(&Tween::alpha),
    Property{&Tween::width, [](const DisplayObject& object) { return object.width(); },
             [](DisplayObject& object, double value) { object.setWidth(value); }},
    Property{&Tween::height, [](const DisplayObject& object) { return object.height(); },
             [](DisplayObject& object, double value) { object.setHeight(value); }},
};

struct Change {
    const Property* property;
    double from;
    double to;
};

// The property table has no entry for the common scale, so it must be split before the table is
// used. A single axis goes first: scale 2 with xScale 1 gives 1 and 2.
void spellOutScale(Tween& tween) {
    if (const auto scale = std::exchange(tween.scale, std::nullopt)) {
        tween.xScale = tween.xScale.value_or(*scale);
        tween.yScale = tween.yScale.value_or(*scale);
    }
}

} // namespace

struct Transition::State {
    // Compared by address in cancel and never read through; whether the target still lives is for
    // the lifeline to say.
    const Owner* target;
    Lifeline lifeline;
    NumberTween tween;
    Action onStart;
    Milliseconds startTime;
    bool isOver = false;

    bool isRunning() const { return !isOver && lifeline.isAlive(); }

    /// Every callback may cancel the transition or remove its target, hence the checks between.
    void step(Milliseconds now) {
        if (!isRunning() || now < startTime)
            return;
        // Emptied before it runs, so it runs once. It comes before the first progress because the
        // start values of a Tween are read in it.
        runIfSet(std::exchange(onStart, nullptr));
        // With a start at 1000 and a time of 300, a step at 1150 gives 0.5, and one at 1310 is the
        // last and gives exactly 1. A time of 0 is last at once, so there is no division by it.
        const bool isLast = now - startTime >= tween.time;
        const double progress = tween.easing(isLast ? 1 : (now - startTime) / tween.time);
        if (isRunning() && tween.onStep)
            tween.onStep(std::lerp(tween.from, tween.to, progress));
        if (isRunning() && isLast) {
            // Set before the callback, so that onComplete already sees the transition as ended.
            isOver = true;
            runIfSet(tween.onComplete);
        }
    }
};

void Transition::cancel() {
    if (const auto state = m_state.lock())
        state->isOver = true;
}

bool Transition::isRunning() const {
    const auto state = m_state.lock();
    return state && state->isRunning();
}

Transitions::Transitions(const Timers& clock) : m_clock(clock) {}

Transitions::~Transitions() = default;

Transition Transitions::to(DisplayObject& target, Tween tween) {
    spellOutScale(tween);
    // Shared by both lambdas: begin fills in the start values, which are 0 until then, and apply
    // reads them at each step.
    auto changes = std::make_shared<std::vector<Change>>();
    for (const Property& property : properties) {
        if (const auto goal = tween.*property.goal)
            changes->push_back({&property, 0, *goal});
    }
    auto begin = [&target, changes, onStart = std::move(tween.onStart)] {
        runIfSet(onStart);
        for (Change& change : *changes)
            change.from = change.property->read(target);
    };
    // The range stays 0 to 1, so the value that arrives is the eased progress. Beyond 1, as in a
    // Back curve, lerp overshoots the goal.
    auto apply = [&target, changes, onStep = std::move(tween.onStep)](double progress) {
        for (const Change& change : *changes)
            change.property->write(target, std::lerp(change.from, change.to, progress));
        runIfSet(onStep);
    };
    return start(target,
                 {.time = tween.time,
                  .delay = tween.delay,
                  .easing = std::move(tween.easing),
                  .tag = std::move(tween.tag),
                  .onStep = std::move(apply),
                  .onComplete = std::move(tween.onComplete)},
                 std::move(begin));
}

Transition Transitions::from(DisplayObject& target, Tween tween) {
    spellOutScale(tween);
    for (const Property& property : properties) {
        // Swaps the two values: with x at 100 and a given 20, the object jumps to 20 and the goal
        // becomes 100. This happens even before a delay.
        if (auto& goal = tween.*property.goal)
            property.write(target, std::exchange(*goal, property.read(target)));
    }
    return to(target, std::move(tween));
}

Transition Transitions::animate(const Owner& target, NumberTween tween) {
    return start(target, std::move(tween), nullptr);
}

Transition Transitions::start(const Owner& target, NumberTween tween, Action onStart) {
    const Milliseconds startTime = m_clock.now() + tween.delay;
    m_running.push_back(std::make_shared<Transition::State>(Transition::State{
        &target, target.lifeline(), std::move(tween), std::move(onStart), startTime}));
    Transition transition;
    transition.m_state = m_running.back();
    return transition;
}

void Transitions::cancel(const Owner& target) {
    // The |= keeps the mark of a transition that is already over.
    for (const auto& state : m_running)
        state->isOver |= state->target == &target;
}

void Transitions::cancel(const std::string& tag) {
    for (const auto& state : m_running)
        state->isOver |= !tag.empty() && state->tween.tag == tag;
}

void Transitions::cancelAll() {
    for (const auto& state : m_running)
        state->isOver = true;
}

std::size_t Transitions::runningCount() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(m_running, &Transition::State::isRunning));
}

void Transitions::step() {
    // Those that a callback starts are appended, and take their first step in the next frame.
    const std::size_t count = m_running.size();
    // By index, since a callback that starts a transition may make the vector reallocate. The
    // State itself stays where it is, and nothing is removed until the loop is done.
    for (std::size_t i = 0; i < count; ++i)
        runtime().contain([&state = *m_running[i], this] { state.step(m_clock.now()); });
    std::erase_if(m_running, [](const auto& state) { return !state->isRunning(); });
}

} // namespace virelle
