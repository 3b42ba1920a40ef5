#pragma once

#include "screens/fun/rules/NoteStream.h"
#include "screens/fun/rules/StrokeJudge.h"
#include "screens/fun/rules/TickTimers.h"
#include "screens/instrument/Accompaniment.h"
#include "screens/instrument/SoundingNotes.h"

namespace virelle {

/// One playing of one song, from its introduction to its last note: the whole game but for its
/// pictures and its points. It is fed frames and strokes, and answers with notes and events.
class SongRun : public Owner {
public:
    struct Setting {
        StreamLayout layout;
        /// The instrument's lowest open string.
        int lowestNote = 55;
        PlayStyle& style;
        StreamEvents& events;
        Random& random;
    };
    struct BowState {
        std::optional<std::size_t> stringActive;
        bool isFocused = false;
    };

    /// The song has at least one step.
    SongRun(LoadedSong song, const Setting& setting);

    const NoteStream& stream() const { return m_stream; }
    const StrokeJudge& judge() const { return m_judge; }
    SoundingNotes& sound() { return m_sound; }
    TickTimers& tickTimers() { return m_tickTimers; }
    /// Gives the tick timers of a step two seconds more, and takes them back.
    void extendSustainingForStep(std::size_t step);
    void revertSustainingForStep(std::size_t step) { m_tickTimers.setExtension(step, 0); }
    bool isPlaying() const { return m_state == State::Playing; }

    /// Starts, or goes on after `stop`. A run that is over stays so.
    void start();
    /// Pauses, and ends every note that sounds.
    void stop();
    /// Stops for good, without a report.
    void abandon();
    /// Ends every note that sounds, but plays on.
    void silence();

    void frame(const BowState& bow);
    void moveArcher(BowDirection direction, std::size_t string);
    /// The bow stands still, turns or is let go.
    void archerStop();
    void saveTimeChangeDirection() { m_judge.saveTimeChangeDirection(); }

private:
    enum class State { Ready, Playing, Paused, Over };

    void moveStream(Milliseconds elapsed);
    void announceArrivals();
    bool playsItself(const BowState& bow) const;
    void playByItself();
    void advanceStep();

    PlayStyle& m_style;
    StreamEvents& m_events;
    NoteStream m_stream;
    SoundingNotes m_sound;
    Accompaniment m_accompaniment{[this](double ticks) { return m_stream.clock().tickToMs(ticks); },
                                  m_sound};
    StrokeJudge m_judge;
    TickTimers m_tickTimers;
    State m_state = State::Ready;
    Milliseconds m_lastFrame{0};
    std::size_t m_nextToAnnounce = 0;
    /// The last note has been taken and has ended.
    bool m_playCompleted = false;
};

} // namespace virelle
