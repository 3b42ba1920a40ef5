#pragma once

#include "music/midi/MidiFile.h"

#include <optional>

namespace virelle::test {

/// One track of a small MIDI file, as a test describes it.
struct TrackSketch {
    struct Note {
        double start = 0;
        int pitch = 69;
        double duration = 100;
    };

    std::optional<std::string> name;
    std::optional<int> program;
    int channel = 0;
    std::vector<Note> notes;
    MidiTrack otherEvents;
};

/// The bytes of a MIDI file with those tracks, at 480 ticks a beat and velocity 100.
std::string midiOf(const std::vector<TrackSketch>& tracks);

} // namespace virelle::test
