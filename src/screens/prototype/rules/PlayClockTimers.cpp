/*
 * Keeps delayed actions in a list ordered by duration, longest first, and runs one when the play
 * time given to `checkTimers` has gone far enough past its start. New entries find their place by
 * binary search, so whatever changes a duration must sort again. The list has no clock of its own:
 * nothing comes due between checks.
 */
#include "screens/prototype/rules/PlayClockTimers.h"

#include <algorithm>

namespace virelle {

void PlayClockTimers::startTimer(Milliseconds startTime, Milliseconds duration, Action action,
                                 std::optional<std::size_t> step) {
    const auto place =
        std::ranges::upper_bound(m_timers, duration, std::greater{}, &Entry::duration);
    m_timers.insert(
        place,
        {.startTime = startTime, .duration = duration, .step = step, .action = std::move(action)});
}

void PlayClockTimers::checkTimers(Milliseconds playTime) {
    // From the shortest; one at a time, since an action may start further timers.
    for (std::size_t index = m_timers.size(); index-- > 0;) {
        if (index >= m_timers.size())
            continue;
        const Entry& timer = m_timers[index];
        // No reason to end the loop, since start times differ: 1000 ms begun at 0 is due before
        // 300 ms begun at 900.
        if (playTime - timer.startTime < timer.duration)
            continue;
        // Taken out before the erase, as the action may itself change the list.
        const Action action = std::move(m_timers[index].action);
        m_timers.erase(m_timers.begin() + static_cast<std::ptrdiff_t>(index));
        runIfSet(action);
    }
}

void PlayClockTimers::stopExtendedMusic() {
    for (Entry& timer : std::exchange(m_timers, {}))
        runIfSet(timer.action);
}

void PlayClockTimers::extend(std::size_t step, Milliseconds extension) {
    for (Entry& timer : m_timers) {
        if (timer.step == step && !timer.durationBefore) {
            timer.durationBefore = timer.duration;
            timer.duration += extension;
        }
    }
    std::ranges::stable_sort(m_timers, std::greater{}, &Entry::duration);
}

void PlayClockTimers::revert(std::size_t step) {
    for (Entry& timer : m_timers) {
        if (timer.step == step && timer.durationBefore)
            timer.duration = *std::exchange(timer.durationBefore, std::nullopt);
    }
    std::ranges::stable_sort(m_timers, std::greater{}, &Entry::duration);
}

} // namespace virelle
