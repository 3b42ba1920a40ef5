/*
 * Drives a song frame by frame. Each frame moves the stream, runs the tick timers and announces
 * notes that come near, unless a note is held at the check point waiting for the bow. Strokes go
 * to the judge, and when it says that a note was taken, advanceStep plays the accompaniment and
 * moves the stream on. In modeMagic2 strokes are ignored and the run takes the notes itself.
 */
#include "screens/fun/rules/SongRun.h"

#include "engine/Runtime.h"
#include "screens/fun/rules/PlayStyle.h"
#include "screens/fun/rules/StreamEvents.h"

#include <utility>

namespace virelle {

namespace {

/// In design units above the check point.
constexpr double announcementHeight = 40;
constexpr Milliseconds sustainExtension = 2000ms;

} // namespace

// The judge reads the stream's steps and tracks while it is built, so m_stream has to be declared
// before m_judge.
SongRun::SongRun(LoadedSong song, const Setting& setting)
    : m_style(setting.style), m_events(setting.events),
      m_stream(std::move(song), setting.layout, setting.lowestNote),
      m_judge(m_stream, m_sound, m_style, m_events, setting.random) {}

void SongRun::extendSustainingForStep(std::size_t step) {
    // Converted at the present tempo; the extension stays that many ticks if the tempo changes
    // later.
    m_tickTimers.setExtension(step, m_stream.clock().msToTick(sustainExtension));
}

void SongRun::start() {
    if (m_state == State::Playing || m_state == State::Over)
        return;
    const auto& introduction = m_stream.song().firstSection;
    // Only the first start finds Ready, so the introduction is not repeated after a pause.
    if (std::exchange(m_state, State::Playing) == State::Ready && introduction)
        m_accompaniment.playStepMusic(*introduction, 0);
    m_accompaniment.resume();
    // Without this the length of the pause would count as elapsed time in the next frame.
    m_lastFrame = now();
}

void SongRun::stop() {
    if (m_state != State::Playing)
        return;
    m_state = State::Paused;
    m_accompaniment.pause();
    m_tickTimers.stopExtendedMusic();
    silence();
}

void SongRun::abandon() {
    // Does nothing unless the run is playing, so the steps below also serve a run that is ready or
    // paused.
    stop();
    m_state = State::Over;
    m_accompaniment.stopMusicTimers();
    retire();
}

void SongRun::silence() {
    archerStop();
    m_sound.releaseAll();
}

void SongRun::frame(const BowState& bow) {
    if (!isPlaying())
        return;
    // Renewed before the early returns, so time spent waiting on a held note does not pile up into
    // a jump.
    const Milliseconds elapsed = now() - std::exchange(m_lastFrame, now());
    // Without a finger on the bow, nothing would end a note that was taken this way.
    if (m_stream.isHeld() && bow.isFocused && !m_style.modeMagic2 && m_judge.continueStroke())
        advanceStep();
    if (m_stream.isHeld() && !playsItself(bow))
        return;
    if (m_playCompleted && !bow.isFocused) {
        abandon();
        m_events.playComplete.emit();
        return;
    }
    moveStream(elapsed);
    // One frame can bring several notes to the check point, so this goes on until none is left to
    // play.
    while (m_stream.isHeld() && playsItself(bow))
        playByItself();
}

void SongRun::moveArcher(BowDirection direction, std::size_t string) {
    if (isPlaying() && !m_style.modeMagic2 && m_judge.moveArcher(direction, string))
        advanceStep();
}

void SongRun::archerStop() {
    m_judge.archerStop();
    if (m_stream.isAllTaken())
        m_playCompleted = true;
}

void SongRun::moveStream(Milliseconds elapsed) {
    for (const TimedPatchChange& change : m_stream.advance(elapsed))
        m_events.programChange.emit(change.channel, change.program);
    m_tickTimers.checkTimers(m_stream.clock().playTime());
    m_events.progressChange.emit(m_stream.progress());
    announceArrivals();
}

void SongRun::announceArrivals() {
    // Steps already taken are skipped: with 3 next to announce and step 5 current, it goes on from
    // 5.
    m_nextToAnnounce = std::max(m_nextToAnnounce, m_stream.currentStepIndex());
    while (m_nextToAnnounce < m_stream.stepCount() &&
           m_stream.isWithin(m_nextToAnnounce, announcementHeight)) {
        const std::size_t step = m_nextToAnnounce++;
        m_events.checkAutoPlay.emit(m_stream.step(step).string, m_stream.lengthOf(step));
    }
}

bool SongRun::playsItself(const BowState& bow) const {
    const std::size_t string = m_stream.step(m_stream.currentStepIndex()).string;
    return m_style.modeMagic2 && (m_style.modeMagic1 || bow.stringActive == string);
}

void SongRun::playByItself() {
    const std::size_t index = m_stream.currentStepIndex();
    const StreamStep& step = m_stream.step(index);
    // Read before advanceStep, after which the current step is another one.
    const Milliseconds length = m_stream.lengthOf(index);
    m_sound.play(step.note, length);
    m_events.noteStarted.emit(index);
    advanceStep();
    timers().after(length, *this, [this, index] {
        m_events.noteFinished.emit(index);
        // No bow is lifted here, so the end of the last note has to mark the song as completed
        // itself.
        if (index + 1 == m_stream.stepCount())
            archerStop();
    });
    if (index > 0)
        m_events.setStringActive.emit(sectorOfString(step.string));
}

void SongRun::advanceStep() {
    const std::size_t index = m_stream.currentStepIndex();
    const MelodyStep& step = m_stream.song().melody[index];
    // The first note sounds alone.
    if (index > 0)
        m_accompaniment.playStepMusic(step.accompaniment, step.tick);
    m_stream.advanceStep();
}

} // namespace virelle
