#pragma once

#include "music/LoadedSong.h"
#include "screens/instrument/Accompaniment.h"
#include "screens/instrument/ButtonEvent.h"
#include "screens/instrument/NoteGrid.h"
#include "screens/notes/guide/GuideClock.h"

namespace virelle {

/// The note that the guide waits for.
struct GuidedNote {
    Cell cell;
    Milliseconds duration{0};
    /// How many times in a row it is to be played, this time included.
    int repeatCount = 1;
    /// Where the note after it lies, if that can be played.
    std::optional<Cell> afterNext;

    bool isLong() const { return duration > 1000ms; }
};

/// The note guide: it leads through one song, a step at a time and at the player's pace. It waits
/// for the very button of each melody note, answers it with that step's accompaniment, and plays
/// by itself what the instrument cannot reach.
///
/// These are only the rules. The buttons sound the player's notes, and GuideMarks shows the way.
class NotesRhythm3 : public Owner {
public:
    /// The song has at least one step. What still sounds when the guide goes rings out in `sound`.
    NotesRhythm3(LoadedSong song, NoteGrid grid, SoundingNotes& sound);

    /// The right button was pressed.
    Signal<const GuidedNote&> noteAccepted;
    /// `nextNote` is another one, or none.
    Signal<> nextNoteChanged;
    /// The share of the steps that are done, after each.
    Signal<double> progressChange;
    /// At the first release after the last step. The listener may destroy the guide.
    Signal<> playComplete;

    const LoadedSong& song() const { return m_song; }
    /// The channel on which the player's notes take the melody's sound.
    int melodyChannel() const;
    /// Nothing while a step waits to play by itself, and after the last one.
    const std::optional<GuidedNote>& nextNote() const { return m_nextNote; }

    /// Begins with the song's introduction, or goes on after a pause.
    void start();
    /// Holds what has not begun and ends what sounds. Presses count all the same.
    void stop();

    /// Every press and every release of a fingerboard button.
    void nextStep(ButtonEvent press);
    void touchOut();

private:
    /// The highest note of a step that the instrument reaches; null without one, or past the end.
    const SongNote* getNoteInStep(std::size_t index) const;
    GuidedNote describeStep(const SongNote& note) const;
    void createNotesForStep();
    void scheduleAutoPlay();
    void advance();

    LoadedSong m_song;
    NoteGrid m_grid;
    SoundingNotes& m_sound;
    GuideClock m_clock;
    Accompaniment m_accompaniment;
    /// The number of steps once the last is done, and one more once that has been reported.
    std::size_t m_currentStepIndex = 0;
    std::optional<GuidedNote> m_nextNote;
    Timer m_autoPlay;
    bool m_hasStarted = false;
};

} // namespace virelle
