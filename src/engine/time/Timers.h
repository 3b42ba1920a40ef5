#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Time.h"

#include <optional>
#include <string>
#include <vector>

namespace virelle {

class Timers;

/// A handle on a started timer. Dropping it leaves the timer running; using it after the timer's
/// end, or without a timer, does nothing.
class Timer {
public:
    Timer() = default;

    void cancel();
    void pause();
    /// Goes on with the time that was left at the pause.
    void resume();
    /// Running or paused: it has yet to fire.
    bool isPending() const;

private:
    friend class Timers;
    struct State;

    std::weak_ptr<State> m_state;
};

struct TimerOptions {
    /// How many times it fires; 0 is without end.
    int count = 0;
    std::string tag;
};

/// The app's clock, and what is to happen later by it. A timer fires at its own millisecond,
/// between frames if need be, and never inside the call that starts it.
///
///     timers().after(200ms, *this, [this] { showNextPopup(); });
class Timers {
public:
    Timers();
    ~Timers();

    /// The time since the app started, less the time that it was suspended.
    Milliseconds now() const { return m_now; }

    Timer after(Milliseconds delay, const Owner& owner, Action action, std::string tag = {});
    Timer every(Milliseconds interval, const Owner& owner, Action action,
                TimerOptions options = {});

    void cancel(const std::string& tag);
    void cancelAll();
    void pauseAll();
    void resumeAll();

    /// When the next timer is due, if any is running.
    std::optional<Milliseconds> nextDue() const;
    std::size_t pendingCount() const;

private:
    friend class Runtime;

    /// Fires the earliest timer that is due by `limit` and says so, or else moves the clock there.
    bool fireNext(Milliseconds limit);
    std::shared_ptr<Timer::State> earliest() const;

    Milliseconds m_now{0};
    std::optional<Milliseconds> m_lastFiredAt;
    std::vector<std::shared_ptr<Timer::State>> m_timers;
};

} // namespace virelle
