#pragma once

#include "engine/base/Signal.h"
#include "engine/time/Timers.h"
#include "music/SongNote.h"

#include <map>

namespace virelle {

/// Every note that a song has sounding, so that all can be ended at once. A key that is struck
/// again ends its earlier note first, whose note-off would otherwise cut the new one short.
///
/// The ends of its notes are its own, so whatever still sounds ends when it goes. Its listeners
/// belong to a service that outlives it, such as the synthesizer, which then still hears them.
class SoundingNotes : public Owner {
public:
    SoundingNotes() = default;
    ~SoundingNotes() override { releaseAll(); }
    SoundingNotes(const SoundingNotes&) = delete;
    SoundingNotes& operator=(const SoundingNotes&) = delete;

    Signal<const SongNote&> noteOn;
    Signal<const SongNote&> noteOff;

    /// Sounds the note until it is released.
    void strike(const SongNote& note);
    void play(const SongNote& note, Milliseconds length);
    void release(const SongNote& note);
    void releaseAfter(const SongNote& note, Milliseconds delay);
    void releaseAll();

private:
    /// The timer that will end each, by channel and key.
    std::map<std::pair<int, int>, Timer> m_notes;
};

} // namespace virelle
