/*
 * Keeps a map from channel and pitch to the timer that will end the note, and turns its changes
 * into note-on and note-off signals.
 */
#include "screens/instrument/SoundingNotes.h"

#include "engine/Runtime.h"

namespace virelle {

void SoundingNotes::strike(const SongNote& note) {
    release(note);
    m_notes[{note.channel, note.pitch}] = {};
    noteOn.emit(note);
}

void SoundingNotes::play(const SongNote& note, Milliseconds length) {
    strike(note);
    releaseAfter(note, length);
}

void SoundingNotes::release(const SongNote& note) {
    // The entry leaves the map before the signal goes out, so a second release of the same key
    // emits nothing.
    if (auto sounding = m_notes.extract({note.channel, note.pitch})) {
        sounding.mapped().cancel();
        noteOff.emit(note);
    }
}

void SoundingNotes::releaseAfter(const SongNote& note, Milliseconds delay) {
    if (const auto sounding = m_notes.find({note.channel, note.pitch}); sounding != m_notes.end()) {
        sounding->second.cancel();
        sounding->second = timers().after(delay, *this, [this, note] { release(note); });
    }
}

void SoundingNotes::releaseAll() {
    while (!m_notes.empty()) {
        // The key is copied, since release() destroys the entry that it came from.
        const auto [channel, pitch] = m_notes.begin()->first;
        release({.pitch = pitch, .channel = channel});
    }
}

} // namespace virelle
