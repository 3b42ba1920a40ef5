#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Time.h"

#include <optional>
#include <vector>

namespace virelle {

/// Note-offs that wait on the play clock, which stands still while the prototype is stopped.
class PlayClockTimers {
public:
    /// Runs `action` once the clock has gone `duration` past `startTime`. A step's timers can be
    /// lengthened for a while.
    void startTimer(Milliseconds startTime, Milliseconds duration, Action action,
                    std::optional<std::size_t> step = {});
    /// Runs those that are due at this clock.
    void checkTimers(Milliseconds playTime);
    /// Runs them all now.
    void stopExtendedMusic();
    /// Adds that much to each timer of the step, once, until `revert`.
    void extend(std::size_t step, Milliseconds extension);
    void revert(std::size_t step);
    bool isEmpty() const { return m_timers.empty(); }

private:
    struct Entry {
        Milliseconds startTime{0};
        Milliseconds duration{0};
        std::optional<Milliseconds> durationBefore;
        std::optional<std::size_t> step;
        Action action;
    };

    /// The longest first, so the next due is usually at the end.
    std::vector<Entry> m_timers;
};

} // namespace virelle
