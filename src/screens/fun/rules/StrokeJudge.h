#pragma once

#include "engine/base/Time.h"
#include "music/SongNote.h"
#include "screens/instrument/BowStroke.h"

#include <optional>
#include <vector>

namespace virelle {

class NoteStream;
class Random;
class SoundingNotes;
struct PlayStyle;
struct StreamEvents;

/// The rules of the bow. For each stroke it decides whether it takes the next note, holds the last
/// one, or just sounds the string; and it keeps the one note that sounds under the bow.
class StrokeJudge {
public:
    StrokeJudge(NoteStream& stream, SoundingNotes& sound, PlayStyle& style, StreamEvents& events,
                Random& random);

    /// Answers whether the stroke took the current step, which the caller then has to move past.
    [[nodiscard]] bool moveArcher(BowDirection direction, std::size_t string);
    /// For a note that has just arrived: a bow that is being drawn on as it was for the note before
    /// takes it without another stroke. Answers like `moveArcher`.
    [[nodiscard]] bool continueStroke();
    /// Ends the note under the bow.
    void archerStop();
    void saveTimeChangeDirection();

    /// The direction that a step's note shows. It is chosen by chance.
    BowDirection shownDirection(std::size_t step) const { return m_steps.at(step).shownDirection; }

private:
    /// What the bow has done to a step.
    struct Bowing {
        BowDirection shownDirection = BowDirection::Forward;
        /// Of the last stroke that found the note in its zone.
        std::optional<BowDirection> movingDirection;
        std::optional<Milliseconds> takenAt;
        std::optional<Milliseconds> soundedAt;
        /// The bow turned on the string of the note before, while this one was on its way.
        bool hasTurnedEarly = false;
        bool hasBeenContinued = false;
        bool isFinished = false;
    };
    struct BowedNote {
        SongNote note;
        Milliseconds startTime{0};
        /// The step that ends with it; none for a free note or a repeated one.
        std::optional<std::size_t> step;
    };
    /// How close the current note has come while the bow kept moving.
    enum class Approach { Far, Near, Close };

    bool judge(BowDirection direction, std::size_t string);
    void noteApproach();
    bool endsSoundingNote(std::size_t string, bool isOnString) const;
    bool judgeInZone(BowDirection direction, std::size_t string);
    void judgeOutOfZone(BowDirection direction, std::size_t string);
    bool isQuickReversal(BowDirection direction) const;
    bool mayTake(BowDirection direction) const;
    void take(std::size_t string);
    bool isHoldingLongNote(BowDirection direction) const;
    bool isWithinItsLength(std::size_t step) const;
    bool isOnPreviousString(std::size_t string) const;
    void soundFreeNote(BowDirection direction, std::size_t string);
    void soundNote(const SongNote& note, std::optional<std::size_t> step = {});
    std::size_t current() const;
    /// The step so many before the current one, if there is one.
    const Bowing* before(std::size_t count) const;

    NoteStream& m_stream;
    SoundingNotes& m_sound;
    PlayStyle& m_style;
    StreamEvents& m_events;
    std::vector<Bowing> m_steps;
    int m_melodyChannel = 0;
    int m_noteVolume = 60;
    std::optional<BowedNote> m_playing;
    Approach m_approach = Approach::Far;
    std::optional<std::size_t> m_lastString;
    std::optional<BowDirection> m_lastDirection;
    std::optional<Milliseconds> m_turnedAt;
};

} // namespace virelle
