#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Signal.h"
#include "engine/base/Time.h"

#include <map>

namespace virelle {

struct LoadedSong;

/// The note guide's time: the tempo by which it reads ticks, and how long it has been playing.
class GuideClock : public Owner {
public:
    explicit GuideClock(const LoadedSong& song) : m_song(song) {}

    /// In microseconds per quarter note: the song's first, until `checkTempoChange` moves on.
    int getCurrentTempo() const;
    void checkTempoChange(double tick);
    Milliseconds tickToMs(double ticks) const;
    double msToTick(Milliseconds time) const;

    void start();
    void stop() { m_frames.disconnect(); }
    /// Runs the action after that much more play, pauses not counted.
    void startTimer(Milliseconds duration, Action action);
    /// Runs all such actions now.
    void stopExtendedMusic() { checkTimers(Milliseconds::max()); }

private:
    void checkTimers(Milliseconds until);

    const LoadedSong& m_song;
    std::size_t m_currentTempoIndex = 0;
    Milliseconds m_playTime{0};
    std::multimap<Milliseconds, Action> m_playNoteOffTimers;
    Connection m_frames;
};

} // namespace virelle
