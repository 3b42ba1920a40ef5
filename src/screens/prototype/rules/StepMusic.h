#pragma once

#include "engine/time/Timers.h"
#include "screens/prototype/rules/PrototypeSong.h"

namespace virelle {

class PlayClockTimers;
class SoundingNotes;

/// The accompaniment of the prototype: each step's notes, spaced at the player's own tempo but
/// never wider than written. Notes start on system timers, which pause with the game, and end on
/// the play clock.
class StepMusic : public Owner {
public:
    struct Setting {
        SoundingNotes& sound;
        PlayClockTimers& noteOffs;
        /// The play clock, in ms.
        std::function<Milliseconds()> playTime;
        /// A written gap longer than this brings back the written spacing.
        Milliseconds longGap{0};
    };

    explicit StepMusic(const Setting& setting) : m_setting(setting) {}

    /// Schedules the step's accompaniment at the ratio that the player's speed gives.
    void prePlayStepMusic(const std::vector<PrototypeStep>& melody, std::size_t step);
    /// Notes timed from `base`, their delays times `ratio`. Nothing changes for no notes; else
    /// they take the place of whatever has not started yet.
    void playStepMusic(const std::vector<PrototypeNote>& notes, Milliseconds base, double ratio);
    /// The ratio of the player's time since the last scheduling to the written gap before the
    /// step: at most 1, and 1 where there is nothing to compare.
    double tempoRatio(const std::vector<PrototypeStep>& melody, std::size_t step) const;

    /// These concern the notes that have not started.
    void pauseTimers();
    void resumeTimers();
    void stopMusicTimers();
    /// As after loading: the next scheduling has ratio 1.
    void reset();

private:
    void play(const PrototypeNote& note, Milliseconds length);

    Setting m_setting;
    std::optional<Milliseconds> m_lastPlayedTime;
    std::vector<Timer> m_musicPlayTimers;
};

} // namespace virelle
