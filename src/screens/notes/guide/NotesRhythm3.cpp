/*
 * Walks through the melody by one index. `createNotesForStep` either offers a note to wait for or
 * schedules the step to play by itself, and both a right press and that timer lead to `advance`,
 * which moves the index and comes back to it. After the last step, `touchOut` reports the end.
 */
#include "screens/notes/guide/NotesRhythm3.h"

#include "engine/Runtime.h"
#include "screens/instrument/SoundingNotes.h"

#include <algorithm>
#include <utility>

namespace virelle {

// The clock keeps a reference to `m_song`, and the accompaniment calls the clock, so the members
// must stay declared in this order.
NotesRhythm3::NotesRhythm3(LoadedSong song, NoteGrid grid, SoundingNotes& sound)
    : m_song(std::move(song)), m_grid(grid), m_sound(sound), m_clock(m_song),
      m_accompaniment([this](double ticks) { return m_clock.tickToMs(ticks); }, sound) {
    // With the highest pitch first, `getNoteInStep` can take the first playable note, and
    // `scheduleAutoPlay` the very first.
    for (MelodyStep& step : m_song.melody)
        std::ranges::stable_sort(step.notes, std::greater(), &SongNote::pitch);
    createNotesForStep();
}

int NotesRhythm3::melodyChannel() const {
    for (const auto& [name, track] : m_song.track_data) {
        if (track.isMelody)
            return track.channel;
    }
    return 0;
}

void NotesRhythm3::start() {
    m_clock.start();
    // The introduction plays at the first start only. Later starts just resume.
    if (!std::exchange(m_hasStarted, true) && m_song.firstSection)
        m_accompaniment.playStepMusic(*m_song.firstSection, 0);
    m_accompaniment.resume();
    m_autoPlay.resume();
}

void NotesRhythm3::stop() {
    m_clock.stop();
    m_accompaniment.pause();
    m_autoPlay.pause();
    m_sound.releaseAll();
    m_clock.stopExtendedMusic();
}

void NotesRhythm3::nextStep(ButtonEvent press) {
    if (!m_nextNote || m_grid.getNotePosition(press.id, press.string) != m_nextNote->cell)
        return;
    // Emitted before `advance`, which replaces the note that the listeners are given by reference.
    noteAccepted.emit(*m_nextNote);
    advance();
}

void NotesRhythm3::touchOut() {
    if (m_currentStepIndex != m_song.melody.size())
        return;
    // Counted on before the signal, so that later releases do not report again, and because a
    // listener may destroy the guide. Nothing may touch the members after it.
    ++m_currentStepIndex;
    playComplete.emit();
}

void NotesRhythm3::advance() {
    const MelodyStep& step = m_song.melody[m_currentStepIndex];
    const bool isFirst = m_currentStepIndex == 0;
    const bool isLast = ++m_currentStepIndex == m_song.melody.size();
    progressChange.emit(static_cast<double>(m_currentStepIndex) /
                        static_cast<double>(m_song.melody.size()));
    // The accompaniment is that of the step just done, since `step` was taken before the index
    // moved.
    if (!isFirst && !isLast)
        m_accompaniment.playStepMusic(step.accompaniment, step.tick);
    createNotesForStep();
}

void NotesRhythm3::createNotesForStep() {
    m_nextNote.reset();
    if (const SongNote* note = getNoteInStep(m_currentStepIndex))
        m_nextNote = describeStep(*note);
    else if (m_currentStepIndex < m_song.melody.size())
        scheduleAutoPlay();
    // Emitted even without a next note, so that listeners drop the old one.
    nextNoteChanged.emit();
}

GuidedNote NotesRhythm3::describeStep(const SongNote& note) const {
    // `value` cannot fail here, since `getNoteInStep` returns playable pitches only.
    GuidedNote guided{.cell = m_grid.getNotePosition(note.pitch).value(),
                      .duration = m_clock.tickToMs(note.duration)};
    std::size_t index = m_currentStepIndex + 1;
    const SongNote* following = getNoteInStep(index);
    if (following)
        guided.afterNext = m_grid.getNotePosition(following->pitch);
    // Pitches 69, 69, 69, 71 give a count of 3, then 2, then 1 as the steps pass. A step out of
    // reach ends the run.
    for (; following && following->pitch == note.pitch; following = getNoteInStep(++index))
        ++guided.repeatCount;
    return guided;
}

void NotesRhythm3::scheduleAutoPlay() {
    const MelodyStep& step = m_song.melody[m_currentStepIndex];
    // The wait is the written distance from the previous step: ticks 480 and 960 give 480. Several
    // unreachable steps in a row thus follow each other in the song's rhythm.
    const double gap =
        m_currentStepIndex == 0 ? 0 : step.tick - m_song.melody[m_currentStepIndex - 1].tick;
    m_autoPlay = timers().after(m_clock.tickToMs(gap), *this, [this, &highest = step.notes.at(0)] {
        m_sound.play(highest, m_clock.tickToMs(highest.duration));
        advance();
    });
}

const SongNote* NotesRhythm3::getNoteInStep(std::size_t index) const {
    if (index >= m_song.melody.size())
        return nullptr;
    for (const SongNote& note : m_song.melody[index].notes) {
        if (m_grid.isPlayable(note.pitch))
            return &note;
    }
    return nullptr;
}

} // namespace virelle
