/*
 * Works on its own copy of the file: it finds the melody and its host, copies the notes over,
 * sorts the host and erases the melody.
 */
#include "MergedMelody.h"

#include <algorithm>
#include <stdexcept>

namespace virelle {

namespace {

bool isMelody(const MidiTrack& track) {
    return std::ranges::any_of(track, [](const MidiEvent& event) {
        const auto* name = event.as<TrackName>();
        return name && name->text == "melody";
    });
}

bool hasNotes(const MidiTrack& track) {
    return std::ranges::any_of(track, [](const MidiEvent& event) { return event.as<MidiNote>(); });
}

} // namespace

MidiFile withMelodyMerged(MidiFile notes) {
    auto& tracks = notes.tracks;
    const auto melody = std::ranges::find_if(tracks, isMelody);
    if (melody == tracks.end())
        throw std::runtime_error("no track is named \"melody\"");
    // Starting behind the melody means that an accompaniment before it is not considered.
    const auto host = std::find_if(melody + 1, tracks.end(), hasNotes);
    if (host == tracks.end())
        throw std::runtime_error("no track with notes follows the melody");

    for (const MidiEvent& event : *melody) {
        if (event.as<MidiNote>())
            host->push_back(event);
    }
    // Stability keeps the host's events ahead of melody notes at the same time.
    std::ranges::stable_sort(*host, {}, &MidiEvent::time);
    // Erasing invalidates host, so it comes last.
    tracks.erase(melody);
    return notes;
}

} // namespace virelle
