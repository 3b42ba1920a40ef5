/*
 * Turns a song note into the name of a sample and the options to play it with. A pitched note goes
 * to the closest sampled key, and the playback rate makes up the remaining semitones; a drum note
 * names its sample directly and gets no rate.
 */
#include "sound/SampledNote.h"

#include "music/SongNote.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace virelle {
namespace {

constexpr std::array sampledKeys{36, 38, 41, 43, 45, 48, 50, 53, 55, 57, 60, 62,  65,  67,  69, 72,
                                 74, 77, 79, 81, 84, 86, 89, 91, 93, 96, 98, 101, 103, 105, 108};

int nearestSample(int key) {
    // A key halfway between two samples leans towards the middle of the range.
    constexpr int highestUpperChoice = sampledKeys[14];
    // The search leaves out both ends of the table, so that `above` and its predecessor exist for
    // keys outside it: 20 gets the pair 36 and 38 and ends at 36, 120 gets 105 and 108 and ends at
    // 108.
    const auto above = std::lower_bound(sampledKeys.begin() + 1, sampledKeys.end() - 1, key);
    const int upper = *above;
    const int lower = *std::prev(above);
    // Key 61 lies between 60 and 62 and takes 62; key 73 lies between 72 and 74 and takes 72,
    // because 74 is above 69.
    if (upper - key == key - lower)
        return upper <= highestUpperChoice ? upper : lower;
    return upper - key < key - lower ? upper : lower;
}

} // namespace

SampledNote SampledNote::of(const SongNote& note, std::optional<Milliseconds> duration) {
    constexpr double accompanimentVolume = 0.75;
    const double volume = note.velocity / 127.0;
    if (note.trackName == "drum")
        return {"Drum_" + std::to_string(note.pitch), {.volume = volume, .duration = duration}};

    const int sample = nearestSample(note.pitch);
    // Twelve semitones double the rate. Pitch 64 uses sample 65, so its rate is 2^(-1/12), about
    // 0.944.
    return {std::to_string(sample),
            {.volume = note.trackName == "melody" ? volume : volume * accompanimentVolume,
             .duration = duration,
             .rate = std::exp2((note.pitch - sample) / 12.0)}};
}

} // namespace virelle
