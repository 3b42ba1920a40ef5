/*
 * Knows the chord types and offers the fingerings of a chord on each instrument. A chord is
 * identified by three indexes: its root, its type and its place among the voicings found for
 * these. Shared lists are built on first use and handed out by reference.
 */
#include "music/chords/ChordsData.h"

#include "music/ViolinNotes.h"
#include "music/chords/Voicings.h"

#include <algorithm>

namespace virelle::chordsData {

namespace {

struct ChordType {
    std::string name;
    std::string shortName;
    // Semitones above the root, which is 0. Values above 12 lie in the next octave: 14 is a major
    // second plus an octave, the ninth.
    std::vector<int> intervals;
};

// A type's position is its typeIndex in chord records, so the order has to stay as it is.
// defaultChords also counts on the first two entries.
const std::array<ChordType, ChordRecord::typeCount>& chordTypes() {
    static const std::array<ChordType, ChordRecord::typeCount> types{{
        {"Major", "", {0, 4, 7}},
        {"minor", "m", {0, 3, 7}},
        {"Major 7th", "M7", {0, 4, 7, 11}},
        {"Minor 7th", "m7", {0, 3, 7, 10}},
        {"Major 6th", "M6", {0, 4, 7, 9}},
        {"Minor 6th", "m6", {0, 3, 7, 9}},
        {"Major 6/9", "6/9", {0, 4, 7, 9, 14}},
        {"Dom 7th b5", "7b5", {0, 4, 6, 10}},
        {"Dom 7th #5", "7#5", {0, 4, 8, 10}},
        {"Minor 7b5", "m7b5", {0, 3, 6, 10}},
        {"Dom 7b9", "7b9", {0, 4, 7, 10, 13}},
        {"Dom 9th", "9", {0, 4, 7, 10, 14}},
        {"Minor 9th", "m9", {0, 3, 7, 10, 14}},
        {"Major 9th", "M9", {0, 4, 7, 11, 14}},
        {"Major add9", "add9", {0, 4, 7, 14}},
        {"Sus 2", "Sus2", {0, 2, 7}},
        {"Sus 4", "Sus4", {0, 5, 7}},
        {"b5", "b5", {0, 4, 6}},
        {"Diminished", "dim", {0, 3, 6}},
        {"Augmented", "aug", {0, 4, 8}},
    }};
    return types;
}

/// The more tones a chord has, the fewer of its fingerings lie well under the hand.
std::size_t mostVoicings(const ChordType& chordType) {
    switch (chordType.intervals.size()) {
    case 3:
        return 8;
    case 4:
        return 4;
    default:
        return 2;
    }
}

} // namespace

const std::vector<std::string>& root() {
    // The English names are used whatever naming system the player has chosen.
    static const auto names = ViolinNotes::forLanguage("en").getChordList();
    return names;
}

const std::vector<std::string>& type() {
    static const auto names = [] {
        std::vector<std::string> list;
        for (const ChordType& chordType : chordTypes())
            list.push_back(chordType.name);
        return list;
    }();
    return names;
}

const std::string& shortName(int typeIndex) {
    return chordTypes().at(typeIndex).shortName;
}

std::vector<ChordNotes> voicings(Instrument instrument, int rootIndex, int typeIndex) {
    const ChordType& chordType = chordTypes().at(typeIndex);
    auto found = findVoicings(instrument, rootIndex, chordType.intervals);
    // The minimum matters, as resize alone would pad a short list with empty voicings. A triad
    // with five voicings keeps five; with eleven it keeps the first eight.
    found.resize(std::min(found.size(), mostVoicings(chordType)));
    return found;
}

// Throws std::out_of_range when an index has no entry, unlike notesOn, which returns no notes. The
// root is checked before the voicings are searched.
ChordRecord record(int rootIndex, int typeIndex, int chordIndex) {
    return {.rootIndex = rootIndex,
            .typeIndex = typeIndex,
            .chordIndex = chordIndex,
            .root = root().at(rootIndex),
            .type = type().at(typeIndex),
            .shortName = shortName(typeIndex),
            .notes = voicings(Instrument::Violin, rootIndex, typeIndex).at(chordIndex)};
}

ChordNotes notesOn(Instrument instrument, const ChordRecord& chord) {
    if (instrument == Instrument::Violin)
        return chord.notes;
    const auto isIndex = [](int index, std::size_t count) {
        return index >= 0 && static_cast<std::size_t>(index) < count;
    };
    // The settings file may have been edited by hand.
    if (!isIndex(chord.rootIndex, root().size()) || !isIndex(chord.typeIndex, type().size()))
        return {};
    const auto found = voicings(instrument, chord.rootIndex, chord.typeIndex);
    // The same chord can have fewer voicings on another instrument, so an index that is good for
    // the violin may have no match here.
    return isIndex(chord.chordIndex, found.size()) ? found[chord.chordIndex] : ChordNotes{};
}

std::vector<ChordRecord> defaultChords() {
    // The values are positions in root(), in semitones above C.
    enum Root { C = 0, D = 2, E = 4, F = 5, G = 7, A = 9 };
    enum Type { Major, Minor };
    return {record(E, Minor, 0), record(A, Minor, 0), record(D, Minor, 0),
            record(G, Major, 0), record(C, Major, 0), record(F, Major, 0)};
}

} // namespace virelle::chordsData
