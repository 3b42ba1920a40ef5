#pragma once

#include "music/LoadedSong.h"
#include "screens/fun/rules/SongClock.h"
#include "screens/instrument/StringLine.h"

namespace virelle {

/// The stage as the stream sees it.
struct StreamLayout {
    StringLines strings;
    /// The content height: a beat covers a fifth of it.
    double height = 0;
    /// The length of one design unit.
    double unit = 1;
};

/// A melody step as the fun mode plays it: one note on one string.
struct StreamStep {
    double tick = 0;
    SongNote note;
    std::size_t string = 0;
};

/// Where the notes of a song are on their way down the strings, and which is to be taken next.
/// There is no miss: the stream is held while that note waits on its check point.
///
/// Every place follows from the song position, so moving on costs the same in any song.
class NoteStream {
public:
    /// The song has at least one step. `lowestNote` is the instrument's lowest open string.
    NoteStream(LoadedSong song, const StreamLayout& layout, int lowestNote);
    NoteStream(const NoteStream&) = delete;
    NoteStream& operator=(const NoteStream&) = delete;

    const LoadedSong& song() const { return m_song; }
    const StreamLayout& layout() const { return m_layout; }
    const SongClock& clock() const { return m_clock; }
    /// Content units a tick.
    double speed() const { return m_speed; }
    /// The share of the song's length that has gone by.
    double progress() const;

    std::size_t stepCount() const { return m_steps.size(); }
    const StreamStep& step(std::size_t index) const { return m_steps.at(index); }
    /// The step to take next; `stepCount()` once all are taken.
    std::size_t currentStepIndex() const { return m_current; }
    bool isAllTaken() const { return m_current == m_steps.size(); }
    bool isHeld() const { return !isAllTaken() && distanceOf(m_current) == 0; }

    /// The written length of a step's note, at the present tempo.
    Milliseconds lengthOf(std::size_t index) const;
    /// Whether the note is long enough to be held for a bonus.
    bool hasTail(std::size_t index) const;
    /// Ticks from the song position to the step's start.
    double getDeltaTime(std::size_t index) const { return step(index).tick - m_clock.playTime(); }

    /// How far up its string a note's start is; negative once the stream has run past it.
    double leadOf(std::size_t index) const;
    /// The same for its head, which stays on the check point.
    double distanceOf(std::size_t index) const;
    Point positionOf(std::size_t index) const;
    /// Whether the head is less than so many design units above its check point.
    bool isWithin(std::size_t index, double height) const;
    bool isAtCheckPoint(std::size_t index) const;
    bool isInZone(std::size_t index) const;
    /// From 0 at the top of the scoring zone to 1 on the check point.
    double checkAccuracy(std::size_t index) const;

    /// Moves every note on, held or not, and answers the program changes that have come due.
    std::span<const TimedPatchChange> advance(Milliseconds elapsed);
    void advanceStep() { ++m_current; }
    /// Pulls the stream forward until that step's note is on its check point.
    void moveStepToCheckPoint(std::size_t index);

private:
    const StringLine& lineOf(std::size_t index) const;
    double scoredPoint() const;

    LoadedSong m_song;
    StreamLayout m_layout;
    SongClock m_clock{m_song};
    std::vector<StreamStep> m_steps;
    double m_speed;
    double m_songDuration;
    /// The ticks by which the notes come later than the song position says.
    double m_leadIn = 0;
    std::size_t m_current = 0;
};

} // namespace virelle
