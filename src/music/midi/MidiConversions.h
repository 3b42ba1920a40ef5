#pragma once

#include "music/midi/MidiFile.h"

namespace virelle {

/// One entry of a tempo list.
struct TempoEvent {
    double tick = 0;
    /// Microseconds per quarter note.
    int tempo = defaultMidiTempo;

    bool operator==(const TempoEvent&) const = default;
};

/// The tempo changes of all tracks by tick. Of several at one tick, the one read last remains.
std::vector<TempoEvent> tempoChanges(const MidiFile& file);

/// Event lists to note lists: each note-on and its note-off become one MidiNote, in the place of
/// the note-on. A note that is never ended lasts to the end of its track.
MidiFile toNotes(MidiFile events);

/// Event lists whose times are milliseconds: division 1000, at one quarter note a second.
MidiFile toMilliseconds(MidiFile events);

} // namespace virelle
