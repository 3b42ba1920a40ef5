/*
 * Keeps a clock that moves only in fireNext, and the list of timers that run by it. A call of
 * fireNext fires one timer at its due time, or, if none is due by the limit, moves the clock there
 * and removes the ended ones. Cancelling merely marks a timer, and handles hold weak pointers, so
 * both may be used inside an action.
 */
#include "engine/time/Timers.h"

#include <algorithm>

namespace virelle {

namespace {

// Keeps the clock moving when a timer asks for no delay again and again.
constexpr Milliseconds shortestRepeat = 0.1ms;

} // namespace

struct Timer::State {
    const Timers& clock;
    Callback<> action;
    Milliseconds due;
    Milliseconds interval;
    /// 0 is without end.
    int runsLeft;
    std::string tag;
    // Set while the timer is paused, which makes earliest pass over it.
    std::optional<Milliseconds> leftAtPause;
    bool isOver = false;

    bool isPending() const { return !isOver && action; }

    void pause() {
        // A second pause must not measure again, as the clock has moved on. Due at 500 and paused
        // at 200, 300 are left; resumed at 1000, it is due at 1300.
        if (!leftAtPause)
            leftAtPause = due - clock.now();
    }

    void resume() {
        if (leftAtPause)
            due = clock.now() + *leftAtPause;
        leftAtPause.reset();
    }
};

void Timer::cancel() {
    if (const auto state = m_state.lock())
        state->isOver = true;
}

void Timer::pause() {
    if (const auto state = m_state.lock())
        state->pause();
}

void Timer::resume() {
    if (const auto state = m_state.lock())
        state->resume();
}

bool Timer::isPending() const {
    const auto state = m_state.lock();
    return state && state->isPending();
}

Timers::Timers() = default;
Timers::~Timers() = default;

Timer Timers::after(Milliseconds delay, const Owner& owner, Action action, std::string tag) {
    return every(delay, owner, std::move(action), {.count = 1, .tag = std::move(tag)});
}

Timer Timers::every(Milliseconds interval, const Owner& owner, Action action,
                    TimerOptions options) {
    // At the very time of the last firing, a delay of 0 becomes 0.1 ms. Otherwise an action that
    // starts a new timer without delay would hold the clock still for good.
    const Milliseconds shortest = m_lastFiredAt == m_now ? shortestRepeat : 0ms;
    m_timers.push_back(std::make_shared<Timer::State>(Timer::State{
        .clock = *this,
        .action = Callback<>(owner, std::move(action)),
        .due = m_now + std::max(shortest, interval),
        .interval = std::max(shortestRepeat, interval),
        .runsLeft = options.count,
        .tag = std::move(options.tag),
    }));
    Timer timer;
    timer.m_state = m_timers.back();
    return timer;
}

void Timers::cancel(const std::string& tag) {
    // An empty tag matches nothing, or it would end the untagged timers.
    for (const auto& timer : m_timers)
        timer->isOver |= !tag.empty() && timer->tag == tag;
}

void Timers::cancelAll() {
    for (const auto& timer : m_timers)
        timer->isOver = true;
}

void Timers::pauseAll() {
    for (const auto& timer : m_timers)
        timer->pause();
}

void Timers::resumeAll() {
    for (const auto& timer : m_timers)
        timer->resume();
}

std::optional<Milliseconds> Timers::nextDue() const {
    const auto timer = earliest();
    return timer ? std::optional(timer->due) : std::nullopt;
}

std::size_t Timers::pendingCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(m_timers, &Timer::State::isPending));
}

std::shared_ptr<Timer::State> Timers::earliest() const {
    std::shared_ptr<Timer::State> first;
    for (const auto& timer : m_timers) {
        // Of timers due at the same time, the one started first wins, since a later one must be
        // strictly earlier to replace it.
        if ((!first || timer->due < first->due) && !timer->leftAtPause && timer->isPending())
            first = timer;
    }
    return first;
}

bool Timers::fireNext(Milliseconds limit) {
    const auto timer = earliest();
    if (!timer || timer->due > limit) {
        m_now = limit;
        std::erase_if(m_timers, [](const auto& other) { return !other->isPending(); });
        return false;
    }
    m_now = std::max(m_now, timer->due);
    m_lastFiredAt = m_now;
    // Counted from the due time and not from the limit, so repeats do not drift. Both this and the
    // count come before the action, which may then cancel or pause its own timer. A count of 1
    // drops to 0 and ends it; a count of 0 is left alone and never does.
    timer->due += timer->interval;
    timer->isOver = timer->runsLeft > 0 && --timer->runsLeft == 0;
    timer->action();
    return true;
}

} // namespace virelle
