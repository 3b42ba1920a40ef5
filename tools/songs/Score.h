#pragma once

#include "music/Instrument.h"
#include "music/midi/MidiFile.h"

#include <string>
#include <vector>

namespace virelle {

/// A song as its arranger wrote it, from which each instrument's part is made.
///
/// abc2midi forgets the names of the voices, so they are taken from the source, where each is
/// declared once, as `V:1 name="melody"`.
class Score {
public:
    /// Throws std::runtime_error when the two do not make a song that the app can play.
    Score(const std::string& abcSource, const std::string& abc2midiOutput);

    MidiFile partFor(Instrument instrument) const;

private:
    struct Voice {
        std::string name;
        PatchChange patch;
        MidiTrack notes;
    };

    static MidiTrack trackFor(const Voice& voice, Instrument instrument);
    void nameVoices(const std::string& abcSource);

    int m_division = 0;
    int m_tempo = 0;
    std::vector<Voice> m_voices;
};

} // namespace virelle
