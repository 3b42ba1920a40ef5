#pragma once

#include "engine/base/Callback.h"

#include <optional>
#include <vector>

namespace virelle {

/// Actions that wait for a song position instead of a time, and so stand still with the stream.
class TickTimers {
public:
    void startTimer(double startTick, double length, Action action,
                    std::optional<std::size_t> step = {});
    /// Runs those whose time has come by that position.
    void checkTimers(double playTime);
    void stopExtendedMusic() { m_timers.clear(); }
    /// Makes the timers of a step that many ticks longer than they were started; 0 restores them.
    void setExtension(std::size_t step, double ticks);

private:
    struct Entry {
        double end = 0;
        double extension = 0;
        std::optional<std::size_t> step;
        Action action;

        double dueTick() const { return end + extension; }
    };

    std::vector<Entry> m_timers;
};

} // namespace virelle
