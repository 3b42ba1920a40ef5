#pragma once

#include "engine/base/Time.h"

#include <cstddef>
#include <span>

namespace virelle {

struct LoadedSong;
struct TimedPatchChange;

/// The position in a song, and the tempo that holds there.
class SongClock {
public:
    explicit SongClock(const LoadedSong& song) : m_song(song) {}

    /// In ticks, from 0.
    double playTime() const { return m_playTime; }
    /// These two convert at the present tempo.
    double msToTick(Milliseconds time) const;
    Milliseconds tickToMs(double ticks) const;

    /// Moves on, and answers the program changes that have come due.
    std::span<const TimedPatchChange> advance(Milliseconds elapsed);

private:
    void checkTempoChange();

    const LoadedSong& m_song;
    double m_playTime = 0;
    std::size_t m_tempoIndex = 0;
    std::size_t m_patchChangeIndex = 0;
};

} // namespace virelle
