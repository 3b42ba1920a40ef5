#include "screens/fun/rules/TickTimers.h"

namespace virelle {

void TickTimers::startTimer(double startTick, double length, Action action) {
    m_actions.emplace(startTick + length, std::move(action));
}

void TickTimers::checkTimers(double playTime) {
    while (!m_actions.empty() && m_actions.begin()->first <= playTime)
        m_actions.extract(m_actions.begin()).mapped()();
}

} // namespace virelle
