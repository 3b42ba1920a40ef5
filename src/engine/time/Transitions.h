#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Time.h"
#include "engine/time/Easing.h"

#include <optional>
#include <string>
#include <vector>

namespace virelle {

class DisplayObject;
class Timers;

/// A handle on a started transition. Dropping it leaves the transition running; using it after the
/// end, or without a transition, does nothing.
class Transition {
public:
    Transition() = default;

    /// Leaves the values where they are. A cancelled transition never completes.
    void cancel();
    bool isRunning() const;

private:
    friend class Transitions;
    struct State;

    std::weak_ptr<State> m_state;
};

/// The animation of a display object: the members that change, and how.
struct Tween {
    std::optional<double> x;
    std::optional<double> y;
    /// Both scales at once.
    std::optional<double> scale;
    std::optional<double> xScale;
    std::optional<double> yScale;
    std::optional<double> rotation;
    std::optional<double> alpha;
    std::optional<double> width;
    std::optional<double> height;
    Milliseconds time{500};
    Milliseconds delay{0};
    Easing easing;
    std::string tag;
    Action onStart;
    Action onStep;
    Action onComplete;
};

/// The animation of any number.
struct NumberTween {
    double from = 0;
    double to = 1;
    Milliseconds time{500};
    Milliseconds delay{0};
    Easing easing;
    std::string tag;
    std::function<void(double)> onStep;
    Action onComplete;
};

/// Runs animations, a step every frame. Each belongs to its target and goes with it, so its
/// callbacks may use the target and whatever outlives it.
///
///     transitions().to(card, {.y = restY, .alpha = 1, .time = 300ms, .easing = Easing::OutQuart});
class Transitions {
public:
    explicit Transitions(const Timers& clock);
    ~Transitions();

    /// From the values that the object has when the delay is over to the given ones.
    Transition to(DisplayObject& target, Tween tween);
    /// Puts the object at the given values at once and takes it back to the present ones.
    Transition from(DisplayObject& target, Tween tween);
    Transition animate(const Owner& target, NumberTween tween);

    void cancel(const Owner& target);
    void cancel(const std::string& tag);
    void cancelAll();
    std::size_t runningCount() const;

private:
    friend class Runtime;
    Transition start(const Owner& target, NumberTween tween, Action onStart);
    void step();

    const Timers& m_clock;
    std::vector<std::shared_ptr<Transition::State>> m_running;
};

} // namespace virelle
