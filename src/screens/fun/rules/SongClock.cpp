/*
 * Turns elapsed time into a tick position and steps through the song's tempo and program changes,
 * which have to be in tick order.
 */
#include "screens/fun/rules/SongClock.h"

#include "music/LoadedSong.h"

namespace virelle {

double SongClock::msToTick(Milliseconds time) const {
    return m_song.timeToTicks(time, m_song.tempo_events[m_tempoIndex].tempo);
}

Milliseconds SongClock::tickToMs(double ticks) const {
    return m_song.ticksToTime(ticks, m_song.tempo_events[m_tempoIndex].tempo);
}

std::span<const TimedPatchChange> SongClock::advance(Milliseconds elapsed) {
    // The whole elapsed time counts at the old tempo; a tempo change found below holds from the
    // next call.
    m_playTime += msToTick(elapsed);
    checkTempoChange();

    const std::span changes(m_song.patch_change);
    const std::size_t first = m_patchChangeIndex;
    while (m_patchChangeIndex < changes.size() && changes[m_patchChangeIndex].tick <= m_playTime)
        ++m_patchChangeIndex;
    // A view into the song's own list, empty if nothing came due.
    return changes.subspan(first, m_patchChangeIndex - first);
}

void SongClock::checkTempoChange() {
    const std::size_t next = m_tempoIndex + 1;
    if (next < m_song.tempo_events.size() && m_song.tempo_events[next].tick <= m_playTime)
        m_tempoIndex = next;
}

} // namespace virelle
