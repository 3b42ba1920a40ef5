/*
 * Keeps actions with the tick at which they fall due, and runs them in that order whenever the
 * position is checked.
 */
#include "screens/fun/rules/TickTimers.h"

#include <algorithm>

namespace virelle {

void TickTimers::startTimer(double startTick, double length, Action action,
                            std::optional<std::size_t> step) {
    m_timers.push_back({.end = startTick + length, .step = step, .action = std::move(action)});
}

void TickTimers::checkTimers(double playTime) {
    // One at a time, since an action may start or stop timers.
    while (!m_timers.empty()) {
        const auto first = std::ranges::min_element(m_timers, {}, &Entry::dueTick);
        if (first->dueTick() > playTime)
            return;
        // Taken out before it runs, as the action may change the list and make the iterator
        // invalid.
        const Action action = std::move(first->action);
        m_timers.erase(first);
        action();
    }
}

void TickTimers::setExtension(std::size_t step, double ticks) {
    for (Entry& timer : m_timers) {
        // Replaces any earlier extension. Timers without a step never match.
        if (timer.step == step)
            timer.extension = ticks;
    }
}

} // namespace virelle
