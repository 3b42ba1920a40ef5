/*
 * Turns track descriptions into a MIDI file in memory and returns its bytes through writeMidi.
 */
#include "support/MidiSketch.h"

#include "music/midi/MidiWriter.h"

namespace virelle::test {

std::string midiOf(const std::vector<TrackSketch>& tracks) {
    MidiFile file{.division = 480};
    for (const TrackSketch& sketch : tracks) {
        MidiTrack& track = file.tracks.emplace_back();
        if (sketch.name)
            track.push_back({0, TrackName{*sketch.name}});
        if (sketch.program)
            track.push_back({0, PatchChange{sketch.channel, *sketch.program}});
        // Events are added by kind, not by time, so the track given to writeMidi need not be in
        // time order.
        track.insert(track.end(), sketch.otherEvents.begin(), sketch.otherEvents.end());
        for (const auto& [start, pitch, duration] : sketch.notes)
            track.push_back({start, MidiNote{duration, sketch.channel, pitch, 100}});
    }
    return writeMidi(file);
}

} // namespace virelle::test
