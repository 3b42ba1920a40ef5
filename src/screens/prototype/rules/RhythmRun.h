#pragma once

#include "engine/input/TouchEvent.h"
#include "screens/instrument/SoundingNotes.h"
#include "screens/prototype/rules/FretCell.h"
#include "screens/prototype/rules/PlayClockTimers.h"
#include "screens/prototype/rules/PrototypeSong.h"
#include "screens/prototype/rules/RhythmEvents.h"
#include "screens/prototype/rules/StepMusic.h"

#include <map>

namespace virelle {

/// One playing of a song on the prototype's fingerboard, without its pictures: notes fall towards
/// their strings' lines, the stream waits at each unplayed one until a finger strikes its pitch,
/// and steps that the shown columns cannot hold play themselves. It judges nothing.
class RhythmRun : public Owner {
public:
    struct Setting {
        const RhythmBoard& board;
        RhythmEvents& events;
        /// Screen units a millisecond.
        double speed = 0;
        /// How far ahead of the current step notes are made.
        Milliseconds renderRangeInTime{0};
        double deviceScale = 1;
        int fretActive = FretCell::columnCount;
    };

    /// What the run knows of each step as it plays.
    struct Step {
        bool rendered = false;
        /// No note of the step lies in the shown range, so it plays itself.
        bool hidden = false;
        /// The pitch shown, and where.
        int id = 0;
        FretCell cell;
        /// Of the note's bottom edge.
        double y = 0;
        bool holding = false;
        std::optional<TouchId> touchId;
        /// Struck and let go.
        bool touched = false;
        std::optional<Milliseconds> reachCheckPoint;
    };

    RhythmRun(PrototypeSong song, const Setting& setting);
    ~RhythmRun() override;
    /// Makes the first step's note, at the top of the screen, once its listeners are there.
    void prepare();

    const PrototypeSong& song() const { return m_song; }
    const Step& step(std::size_t index) const { return m_steps.at(index); }
    std::size_t stepCount() const { return m_steps.size(); }
    /// The next step to play; the step count once all are played.
    std::size_t currentStepIndex() const { return m_currentStepIndex; }
    bool isPlaying() const { return m_isPlaying; }
    bool isHalted() const { return m_allStepStopped; }
    Milliseconds playTime() const { return m_playTime; }
    int melodyChannel() const { return m_melodyChannel; }
    SoundingNotes& sound() { return m_sound; }

    void start();
    /// Ends the notes of the current step, and every note-off that waits.
    void stop();
    /// Every note that the run sounds ends, the fingers' too.
    void silence();

    void frame(Milliseconds elapsed);
    /// `cell` is the one under the finger, if any.
    void fingerPress(TouchPhase phase, TouchId finger, std::optional<FretCell> cell);
    void changeNotePos(int fretActive);

    /// How long until the step is due.
    Milliseconds getDeltaTime(std::size_t step) const {
        return m_song.melody[step].start - m_playTime;
    }
    void extendSustainingForStep(std::size_t step);
    void revertSustainingForStep(std::size_t step) { m_noteOffs.revert(step); }

private:
    void createNotesForStep(std::size_t index, double distance);
    double getDistanceForNextStep(std::size_t index, std::size_t next) const;
    void lightFirstPlayable();
    /// Makes the notes that fall within reach; answers the last step considered.
    std::size_t renderAhead(std::size_t current);
    /// Says whether the frame goes on.
    bool moveStep(std::size_t index, double distance);
    void playItself(std::size_t index);
    /// The note that the finger sounds, if it strikes the current step.
    std::optional<SongNote> strike(TouchId finger, const FretCell& cell);
    void release(TouchId finger);
    void switchLitString(std::size_t from);
    std::optional<std::size_t> nextPlayable(std::size_t from) const;
    bool isAllPlayed() const { return m_currentStepIndex >= m_steps.size(); }
    SongNote touchNote(int pitch, int velocity) const;
    int previousVelocity() const;

    PrototypeSong m_song;
    std::vector<Step> m_steps;
    const RhythmBoard& m_board;
    RhythmEvents& m_events;
    double m_speed;
    Milliseconds m_renderRangeInTime;
    int m_maxNote;
    int m_fretActive;
    int m_melodyChannel = 1;

    SoundingNotes m_sound;
    PlayClockTimers m_noteOffs;
    StepMusic m_music;
    /// What each finger sounds; a finger off the cells sounds nothing but is still followed.
    std::map<TouchId, std::optional<SongNote>> m_touchInfo;
    /// The step that each finger holds.
    std::map<TouchId, std::size_t> m_heldSteps;
    std::size_t m_currentStepIndex = 0;
    bool m_isPlaying = false;
    bool m_allStepStopped = false;
    bool m_introductionPlayed = false;
    Milliseconds m_playTime{0};
};

} // namespace virelle
