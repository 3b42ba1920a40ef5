/*
 * Spreads the notes of one step over time: a note due by the base tick sounds at once through
 * SoundingNotes, and a later one waits on a timer of its own until its start.
 */
#include "screens/instrument/Accompaniment.h"

#include "engine/Runtime.h"
#include "screens/instrument/SoundingNotes.h"

namespace virelle {

void Accompaniment::playStepMusic(const std::vector<SongNote>& notes, double baseTick) {
    // An empty step returns before the cancelling, so what an earlier step left waiting still
    // sounds.
    if (notes.empty())
        return;
    stopMusicTimers();
    for (const SongNote& note : notes) {
        const Milliseconds delay = m_tickToMs(note.start - baseTick);
        if (delay <= 0ms)
            play(note);
        else
            m_musicPlayTimers.push_back(
                timers().after(delay, *this, [this, &note] { play(note); }));
    }
}

void Accompaniment::play(const SongNote& note) {
    m_sound.play(note, m_tickToMs(note.duration));
}

void Accompaniment::pause() {
    for (Timer& timer : m_musicPlayTimers)
        timer.pause();
}

void Accompaniment::resume() {
    for (Timer& timer : m_musicPlayTimers)
        timer.resume();
}

void Accompaniment::stopMusicTimers() {
    for (Timer& timer : m_musicPlayTimers)
        timer.cancel();
    m_musicPlayTimers.clear();
}

} // namespace virelle
