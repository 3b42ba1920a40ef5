/*
 * Schedules a step's accompaniment so that it follows the player's pace. `prePlayStepMusic`
 * compares the real time since the last scheduled step with the written gap and shortens the
 * delays by that ratio. `playStepMusic` then starts each note at once or on a timer, and `play`
 * sounds it and queues its end on the play clock.
 */
#include "screens/prototype/rules/StepMusic.h"

#include "engine/Runtime.h"
#include "screens/instrument/SoundingNotes.h"
#include "screens/prototype/rules/PlayClockTimers.h"

#include <algorithm>

namespace virelle {

namespace {

/// The notes that end last keep sounding a little, to bridge to the next step.
constexpr Milliseconds lastNoteTail = 200ms;

SongNote toSongNote(const PrototypeNote& note) {
    return {.pitch = note.pitch, .channel = note.channel, .velocity = note.velocity};
}

} // namespace

void StepMusic::prePlayStepMusic(const std::vector<PrototypeStep>& melody, std::size_t step) {
    // The ratio is worked out before the time is renewed; the other way round it would measure no
    // gap at all.
    playStepMusic(melody[step].accompaniment, melody[step].start, tempoRatio(melody, step));
    m_lastPlayedTime = now();
}

double StepMusic::tempoRatio(const std::vector<PrototypeStep>& melody, std::size_t step) const {
    if (!m_lastPlayedTime || step == 0)
        return 1;
    const Milliseconds writtenGap = melody[step].start - melody[step - 1].start;
    if (writtenGap <= 0ms)
        return 1;
    // This looks at the gap after the step, not the one before it.
    if (step + 1 < melody.size() && melody[step + 1].start - melody[step].start > m_setting.longGap)
        return 1;
    // A written gap of 500 ms played in 400 gives 0.8, so a note written 250 ms into the step
    // comes after 200. Played in 700 it stays at 1.
    return std::min(1.0, (now() - *m_lastPlayedTime) / writtenGap);
}

void StepMusic::playStepMusic(const std::vector<PrototypeNote>& notes, Milliseconds base,
                              double ratio) {
    if (notes.empty())
        return;
    stopMusicTimers();
    const auto endOf = [](const PrototypeNote& note) { return note.start + note.duration; };
    const Milliseconds lastEnd = endOf(*std::ranges::max_element(notes, {}, endOf));
    for (const PrototypeNote& note : notes) {
        // The ratio shortens delays but not lengths. Of notes that end at 900, 1000 and 1000 ms,
        // the last two both get the tail.
        const Milliseconds length = note.duration + (endOf(note) == lastEnd ? lastNoteTail : 0ms);
        const Milliseconds delay = (note.start - base) * ratio;
        if (delay <= 0ms)
            play(note, length);
        else
            m_musicPlayTimers.push_back(
                timers().after(delay, *this, [this, note, length] { play(note, length); }));
    }
}

void StepMusic::play(const PrototypeNote& note, Milliseconds length) {
    const SongNote sounding = toSongNote(note);
    m_setting.sound.strike(sounding);
    // The action holds the sound by reference, so waiting note-offs must run or be dropped before
    // the sound goes.
    m_setting.noteOffs.startTimer(
        m_setting.playTime(), length,
        [&sound = m_setting.sound, sounding] { sound.release(sounding); });
}

void StepMusic::pauseTimers() {
    for (Timer& timer : m_musicPlayTimers)
        timer.pause();
}

void StepMusic::resumeTimers() {
    for (Timer& timer : m_musicPlayTimers)
        timer.resume();
}

void StepMusic::stopMusicTimers() {
    for (Timer& timer : m_musicPlayTimers)
        timer.cancel();
    m_musicPlayTimers.clear();
}

void StepMusic::reset() {
    stopMusicTimers();
    m_lastPlayedTime.reset();
}

} // namespace virelle
