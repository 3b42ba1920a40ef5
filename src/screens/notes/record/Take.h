#pragma once

#include "engine/base/Time.h"
#include "music/midi/MidiFile.h"
#include "screens/instrument/ButtonEvent.h"

#include <map>

namespace virelle {

/// One run of recording: the notes played since it began, as the MIDI file that they make. Its
/// track is named so that the song loader takes it for the melody.
class Take {
public:
    /// The tempo, in microseconds per quarter note, only sets the length of the file's ticks.
    Take(Milliseconds startTime, int tempo) : m_startTime(startTime), m_tempo(tempo) {}

    void setRecordStartTime(ButtonEvent press, Milliseconds time);
    /// Adds the note, if it was pressed during the take and has not been added yet.
    void recordNotes(ButtonEvent release, Milliseconds time);

    std::size_t noteCount() const { return m_notes.size(); }
    MidiFile score() const;

private:
    double toTicks(Milliseconds time) const;

    Milliseconds m_startTime;
    int m_tempo;
    /// By string and pitch, since one pitch can be held on two strings.
    std::map<std::pair<int, int>, Milliseconds> m_pressTimes;
    MidiTrack m_notes;
};

} // namespace virelle
