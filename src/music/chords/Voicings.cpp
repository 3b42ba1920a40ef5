/*
 * Finds chord fingerings by brute force and ranks them. The intervals become a set of pitch
 * classes, each string offers the stops that sound one of them, and every combination of these
 * offers is built before the unplayable ones are dropped and the rest sorted by an additive cost.
 * Strings count from the lowest, and a stop is a number of semitones, with 0 for the open string
 * and an empty optional for a silent one.
 */
#include "music/chords/Voicings.h"

#include "music/Tuning.h"

#include <algorithm>
#include <bitset>
#include <utility>

namespace virelle {

namespace {

constexpr int octave = 12;
constexpr int fifth = 7;
constexpr std::size_t stringCount = std::tuple_size_v<ChordNotes>;

/// From the first finger to the fourth is a perfect fourth.
constexpr int handSpan = 5;
constexpr int topOfFirstPosition = 7;

// What makes a fingering hard, measured against each other.
constexpr int costOfSemitoneUp = 2;
constexpr int costOfSemitoneStretched = 1;
constexpr int costOfStoppedString = 8;
// Dearer than a stopped string, so silence wins only where the finger it saves would add more than
// 7 in other costs.
constexpr int costOfSilentString = 15;
constexpr int costOfShifting = 8;
constexpr int costOfCrowding = 4;
constexpr int costOfSemitoneTwisted = 3;

using PitchClasses = std::bitset<octave>;

struct Reach {
    int lowest = 0;
    int highest = 0;
};

// The fifth goes only when there are more intervals than strings: root 0 with 0, 4, 7, 10, 14
// leaves the classes 0, 4, 10 and 2, one for each string.
PitchClasses tonesToSound(int root, const std::vector<int>& intervals) {
    PitchClasses tones;
    for (const int interval : intervals) {
        if (interval != fifth || intervals.size() <= stringCount)
            tones.set((root + interval) % octave);
    }
    return tones;
}

/// Open strings take no finger, so they do not count.
Reach reachOf(const ChordNotes& notes) {
    Reach reach;
    for (const auto& stop : notes) {
        if (stop > 0) {
            // A highest of 0 means that no finger has been seen yet, so the first one sets the
            // lowest. Without fingers both stay 0 and the stretch is 0.
            reach.lowest = reach.highest == 0 ? *stop : std::min(reach.lowest, *stop);
            reach.highest = std::max(reach.highest, *stop);
        }
    }
    return reach;
}

bool isPlayable(Instrument instrument, const ChordNotes& notes, const PitchClasses& tones) {
    PitchClasses sounded;
    int pitchBelow = 0;
    for (std::size_t string = 0; string < stringCount; ++string) {
        if (!notes[string])
            continue;
        const int pitch = stoppedPitch(instrument, string, *notes[string]);
        // The exchange stores this pitch and hands back that of the last sounding string, so
        // silent strings drop out of the comparison. Unisons are refused as well as falling
        // pitches.
        if (pitch <= std::exchange(pitchBelow, pitch))
            return false;
        sounded.set(pitch % octave);
    }
    const Reach reach = reachOf(notes);
    return sounded == tones && reach.highest - reach.lowest <= handSpan;
}

/// One finger covers two neighbouring strings. Across more, two have to squeeze in side by side.
int crowdedFingers(const ChordNotes& notes) {
    int count = 0;
    for (std::size_t low = 0; low < stringCount; ++low) {
        for (std::size_t high = low + 2; high < stringCount; ++high)
            count += notes[low] > 0 && notes[low] == notes[high];
    }
    return count;
}

/// The hand lies with its later fingers on the higher strings. The other way round, it manages a
/// whole tone between neighbours before it has to twist.
int semitonesTwisted(const ChordNotes& notes) {
    constexpr int wholeTone = 2;
    int sum = 0;
    for (std::size_t high = 1; high < stringCount; ++high) {
        if (notes[high] > 0)
            sum += std::max(0, notes[high - 1].value_or(0) - *notes[high] - wholeTone);
    }
    return sum;
}

// For 2, 2, 3, 0 the height costs 6, the stretch 1 and the three stopped strings 24, which makes
// 31.
int difficulty(const ChordNotes& notes) {
    const Reach reach = reachOf(notes);
    int cost = costOfSemitoneUp * reach.highest +
               costOfSemitoneStretched * (reach.highest - reach.lowest) +
               costOfCrowding * crowdedFingers(notes) +
               costOfSemitoneTwisted * semitonesTwisted(notes);
    if (reach.highest > topOfFirstPosition)
        cost += costOfShifting;
    for (const auto& stop : notes) {
        // An empty optional also differs from 0, so only open strings are free.
        if (stop != 0)
            cost += stop ? costOfStoppedString : costOfSilentString;
    }
    return cost;
}

std::vector<std::optional<int>> choicesOn(Instrument instrument, std::size_t string,
                                          const PitchClasses& tones) {
    std::vector<std::optional<int>> choices;
    for (int stop = 0; stop <= highestChordStop; ++stop) {
        if (tones.test(stoppedPitch(instrument, string, stop) % octave))
            choices.emplace_back(stop);
    }
    if (string == 0 || string == stringCount - 1)
        choices.emplace_back(std::nullopt);
    return choices;
}

std::vector<ChordNotes> everyCombination(Instrument instrument, const PitchClasses& tones) {
    // One blank fingering to start from, because each string multiplies what is there and an empty
    // list would stay empty.
    std::vector<ChordNotes> combinations(1);
    for (std::size_t string = 0; string < stringCount; ++string) {
        const auto choices = choicesOn(instrument, string, tones);
        for (ChordNotes notes : std::exchange(combinations, {})) {
            for (const auto& stop : choices) {
                notes[string] = stop;
                combinations.push_back(notes);
            }
        }
    }
    return combinations;
}

} // namespace

std::vector<ChordNotes> findVoicings(Instrument instrument, int root,
                                     const std::vector<int>& intervals) {
    const PitchClasses tones = tonesToSound(root, intervals);
    std::vector<ChordNotes> voicings = everyCombination(instrument, tones);
    std::erase_if(voicings,
                  [&](const ChordNotes& notes) { return !isPlayable(instrument, notes, tones); });
    // Stable, since the settings remember a voicing by its position.
    std::ranges::stable_sort(voicings, {}, difficulty);
    return voicings;
}

} // namespace virelle
