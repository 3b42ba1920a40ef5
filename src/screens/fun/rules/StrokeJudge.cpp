/*
 * Judges each stroke against the current step of the stream. A stroke first updates how near the
 * note has come, then ends the old sound if its time is over, and only then may take the note,
 * sound the string freely or report a hold. What happened to each step is kept in m_steps, and
 * later strokes look back at the one or two steps before. The caller must advance the stream after
 * a stroke that answers true, since nothing here does so.
 */
#include "screens/fun/rules/StrokeJudge.h"

#include "engine/Runtime.h"
#include "engine/system/Random.h"
#include "screens/fun/rules/NoteStream.h"
#include "screens/fun/rules/PlayStyle.h"
#include "screens/fun/rules/StreamEvents.h"
#include "screens/instrument/SoundingNotes.h"

#include <utility>

namespace virelle {

namespace {

// Heights above the check point, in design units.
constexpr double nearHeight = 35;
constexpr double closeHeight = 15;

constexpr Milliseconds quickReversalTime = 200ms;

} // namespace

StrokeJudge::StrokeJudge(NoteStream& stream, SoundingNotes& sound, PlayStyle& style,
                         StreamEvents& events, Random& random)
    : m_stream(stream), m_sound(sound), m_style(style), m_events(events),
      m_steps(stream.stepCount()) {
    // Drawn once for all steps, so that what a note shows and what mayTake demands agree.
    for (Bowing& step : m_steps)
        step.shownDirection = random.index(2) == 0 ? BowDirection::Forward : BowDirection::Backward;
    for (const auto& [name, track] : stream.song().track_data) {
        if (track.isMelody)
            m_melodyChannel = track.channel;
    }
}

bool StrokeJudge::moveArcher(BowDirection direction, std::size_t string) {
    if (m_stream.isAllTaken()) {
        // With every step taken, the current index is one past the last. Strokes now only prolong
        // the last note, and the report carries no accuracy.
        const std::size_t last = current() - 1;
        if (isWithinItsLength(last))
            m_events.onScore.emit({.step = last, .longNote = m_stream.hasTail(last)});
        return false;
    }
    const bool isTaken = judge(direction, string);
    // Stored after judging, because the rules compare this stroke with the one before.
    m_lastString = string;
    m_lastDirection = direction;
    return isTaken;
}

bool StrokeJudge::continueStroke() {
    Bowing& step = m_steps.at(current());
    // The flag is set only once the note is Close, and then even if the checks below fail, so each
    // step gets one try.
    if (m_approach != Approach::Close || std::exchange(step.hasBeenContinued, true))
        return false;
    // Some stroke must already have met this note in its zone, in the direction used for the note
    // before.
    if (!step.movingDirection || !before(1) || before(1)->movingDirection != step.movingDirection)
        return false;
    const std::size_t string = m_stream.step(current()).string;
    return moveArcher(*step.movingDirection,
                      m_style.modeMagic1 ? m_lastString.value_or(string) : string);
}

void StrokeJudge::archerStop() {
    // Emptied at once, so a second call finds no note to end and only emits stopEnterFrame.
    if (const auto playing = std::exchange(m_playing, std::nullopt)) {
        const Milliseconds left =
            playing->startTime + m_stream.clock().tickToMs(playing->note.duration) - now();
        // With playStep a note lifted early sounds to its full length: 600 ms stopped after 400 ms
        // rings for 200 ms more.
        if (m_style.playStep && left > 0ms)
            m_sound.releaseAfter(playing->note, left);
        else
            m_sound.release(playing->note);
        m_approach = Approach::Far;
        // Free and repeated notes carry no step, so they do not report an end.
        if (playing->step) {
            m_steps[*playing->step].isFinished = true;
            m_events.noteFinished.emit(*playing->step);
        }
    }
    m_events.stopEnterFrame.emit();
}

void StrokeJudge::saveTimeChangeDirection() {
    m_turnedAt = now();
}

bool StrokeJudge::judge(BowDirection direction, std::size_t string) {
    noteApproach();
    const bool isOnString = m_style.modeMagic1 || string == m_stream.step(current()).string;
    if (isOnString && m_style.turnOnTrigger)
        m_stream.moveStepToCheckPoint(current());
    // Has to come before the zone is judged, since judgeInZone takes nothing while a note still
    // sounds.
    if (endsSoundingNote(string, isOnString))
        archerStop();
    if (isOnString && m_stream.isInZone(current()))
        return judgeInZone(direction, string);
    judgeOutOfZone(direction, string);
    return false;
}

// Moves one stage a call: a note first met at height 10 becomes Near, and Close only at the next
// stroke.
void StrokeJudge::noteApproach() {
    if (m_approach == Approach::Near && m_stream.isWithin(current(), closeHeight))
        m_approach = Approach::Close;
    else if (m_approach == Approach::Far && m_stream.isWithin(current(), nearHeight))
        m_approach = Approach::Near;
}

bool StrokeJudge::endsSoundingNote(std::size_t string, bool isOnString) const {
    // A change of string ends the sound at once, except in modeMagic1, where strings do not
    // matter.
    if (!m_style.modeMagic1 && string != m_lastString)
        return true;
    if (!isOnString)
        return false;
    // Here the old note lasts until the next is in its zone and the bow has turned early for it;
    // otherwise until the next is at the check point.
    if (m_style.revertDirection)
        return m_steps[current()].hasTurnedEarly && m_stream.isInZone(current());
    return m_stream.isAtCheckPoint(current());
}

bool StrokeJudge::judgeInZone(BowDirection direction, std::size_t string) {
    // Recorded even if the stroke takes nothing; continueStroke relies on it.
    m_steps[current()].movingDirection = direction;
    if (m_playing)
        return false;
    if (isQuickReversal(direction)) {
        // A turn is spent once it has repeated a note, so it cannot repeat another.
        m_turnedAt.reset();
        m_steps[current() - 1].soundedAt = now();
        // Sounded without a step, so its end does not emit noteFinished a second time.
        soundNote(m_stream.step(current() - 1).note);
    } else if (mayTake(direction)) {
        take(string);
        return true;
    } else if (isOnPreviousString(string)) {
        soundFreeNote(direction, string);
    }
    return false;
}

void StrokeJudge::judgeOutOfZone(BowDirection direction, std::size_t string) {
    if (!m_playing && m_style.keepRhythm) {
        soundFreeNote(direction, string);
    } else if (!m_playing && isOnPreviousString(string)) {
        soundFreeNote(direction, string);
        // Remembers the turn, so that the note may be taken on arrival without a further one.
        if (m_style.revertDirection && direction != m_lastDirection)
            m_steps[current()].hasTurnedEarly = true;
    } else if (isHoldingLongNote(direction)) {
        // Names the step already taken, which a listener can tell from a new note by its index.
        m_events.onScore.emit({.step = current() - 1, .accuracy = 1, .longNote = true});
    }
}

/// A slurred note was taken just as the player turned the bow for it: the turn belongs to that
/// note, and must not take the next one early.
bool StrokeJudge::isQuickReversal(BowDirection direction) const {
    const Bowing* previous = before(1);
    const Bowing* earlier = before(2);
    if (!earlier || !previous->soundedAt || !m_turnedAt || m_stream.isAtCheckPoint(current()))
        return false;
    const bool wasSlurred = earlier->movingDirection == previous->movingDirection;
    // Only a turn shortly after the sound counts: for a note sounded at 1000 ms, one at 1150 ms
    // does, but one at 1250 ms does not.
    const Milliseconds delay = *m_turnedAt - *previous->soundedAt;
    return wasSlurred && previous->movingDirection != direction && delay > 0ms &&
           delay <= quickReversalTime;
}

bool StrokeJudge::mayTake(BowDirection direction) const {
    if (m_style.includeDirection)
        return direction == shownDirection(current());
    if (!m_style.revertDirection || !before(1))
        return true;
    // With revertDirection a new note needs a new string, a changed direction or an early turn.
    return m_stream.step(current()).string != m_lastString ||
           direction != before(1)->movingDirection || m_steps[current()].hasTurnedEarly;
}

void StrokeJudge::take(std::size_t string) {
    const std::size_t step = current();
    const SongNote& note = m_stream.step(step).note;
    // The sound goes first: all the rest can wait for the next frame.
    soundNote(note, step);
    // A repeat renews soundedAt but not takenAt, so the length of a hold is still measured from
    // the taking.
    m_steps[step].takenAt = m_steps[step].soundedAt = now();
    // Later free strokes on this string repeat this pitch in both directions. In modeMagic1 it is
    // the string played, which may not be the step's.
    m_style.stringNote.at(string) = {note.pitch, note.pitch};
    m_events.noteStarted.emit(step);
    if (!m_style.includeDirection)
        m_events.onScore.emit({.step = step, .accuracy = m_stream.checkAccuracy(step)});
}

bool StrokeJudge::isHoldingLongNote(BowDirection direction) const {
    const Bowing* previous = before(1);
    return previous && !previous->isFinished && previous->movingDirection == direction &&
           m_stream.hasTail(current() - 1) && isWithinItsLength(current() - 1) &&
           !m_stream.isInZone(current());
}

bool StrokeJudge::isWithinItsLength(std::size_t step) const {
    const auto takenAt = m_steps[step].takenAt;
    return takenAt && now() - *takenAt <= m_stream.lengthOf(step);
}

bool StrokeJudge::isOnPreviousString(std::size_t string) const {
    // The check for a step before comes first, as current() - 1 would wrap around at step 0.
    return before(1) && m_stream.step(current() - 1).string == string;
}

void StrokeJudge::soundFreeNote(BowDirection direction, std::size_t string) {
    const auto& pitches = m_style.stringNote.at(string);
    // Takes the velocity of the last note sounded, or 60 if there was none.
    soundNote({.pitch = direction == BowDirection::Forward ? pitches.forward : pitches.backward,
               .channel = m_melodyChannel,
               .velocity = m_noteVolume});
}

void StrokeJudge::soundNote(const SongNote& note, std::optional<std::size_t> step) {
    m_sound.strike(note);
    m_playing = BowedNote{note, now(), step};
    m_noteVolume = note.velocity;
}

std::size_t StrokeJudge::current() const {
    return m_stream.currentStepIndex();
}

const StrokeJudge::Bowing* StrokeJudge::before(std::size_t count) const {
    // At step 1, before(1) is step 0 and before(2) is null.
    return current() >= count ? &m_steps[current() - count] : nullptr;
}

} // namespace virelle
