/*
 * Adds up the time between frames while it runs, fires actions when that play time reaches their
 * deadlines, and converts ticks by the current tempo.
 */
#include "screens/notes/guide/GuideClock.h"

#include "engine/Runtime.h"
#include "music/LoadedSong.h"

#include <utility>

namespace virelle {

int GuideClock::getCurrentTempo() const {
    return m_song.tempo_events.at(m_currentTempoIndex).tempo;
}

void GuideClock::checkTempoChange(double tick) {
    const std::size_t next = m_currentTempoIndex + 1;
    if (next < m_song.tempo_events.size() && m_song.tempo_events[next].tick <= tick)
        m_currentTempoIndex = next;
}

Milliseconds GuideClock::tickToMs(double ticks) const {
    return m_song.ticksToTime(ticks, getCurrentTempo());
}

double GuideClock::msToTick(Milliseconds time) const {
    return m_song.timeToTicks(time, getCurrentTempo());
}

void GuideClock::start() {
    stop();
    // `last` starts afresh here, so the length of a pause does not enter `m_playTime`.
    m_frames = runtime().enterFrame.connect(*this, [this, last = now()](const FrameEvent&) mutable {
        m_playTime += now() - std::exchange(last, now());
        checkTimers(m_playTime);
    });
}

void GuideClock::startTimer(Milliseconds duration, Action action) {
    m_playNoteOffTimers.emplace(m_playTime + duration, std::move(action));
}

void GuideClock::checkTimers(Milliseconds until) {
    // Due actions run earliest first, and each leaves the map before it runs, so it can start
    // further timers without disturbing the loop.
    while (!m_playNoteOffTimers.empty() && m_playNoteOffTimers.begin()->first <= until)
        m_playNoteOffTimers.extract(m_playNoteOffTimers.begin()).mapped()();
}

} // namespace virelle
