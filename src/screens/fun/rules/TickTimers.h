#pragma once

#include "engine/base/Callback.h"

#include <map>

namespace virelle {

/// Actions that wait for a song position instead of a time, and so stand still with the stream.
class TickTimers {
public:
    void startTimer(double startTick, double length, Action action);
    /// Runs those whose time has come by that position.
    void checkTimers(double playTime);
    void stopExtendedMusic() { m_actions.clear(); }

private:
    std::multimap<double, Action> m_actions;
};

} // namespace virelle
