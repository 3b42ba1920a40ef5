#pragma once

#include "engine/time/Timers.h"
#include "music/SongNote.h"

namespace virelle {

class SoundingNotes;

/// Plays what the other tracks have for one step, timed from the moment that the step is taken.
class Accompaniment : public Owner {
public:
    /// How long some ticks last at the present tempo.
    using TickToMs = std::function<Milliseconds(double ticks)>;

    Accompaniment(TickToMs tickToMs, SoundingNotes& sound)
        : m_tickToMs(std::move(tickToMs)), m_sound(sound) {}

    /// Takes the place of whatever has not started yet, unless there are no notes. `baseTick` is
    /// the tick that stands for now; the notes must outlive their start.
    void playStepMusic(const std::vector<SongNote>& notes, double baseTick);
    /// These three concern the notes that have not started.
    void pause();
    void resume();
    void stopMusicTimers();

private:
    void play(const SongNote& note);

    TickToMs m_tickToMs;
    SoundingNotes& m_sound;
    std::vector<Timer> m_musicPlayTimers;
};

} // namespace virelle
