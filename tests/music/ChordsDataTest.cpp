/*
 * Checks the chord tables against music theory instead of against a copy of themselves. Voicings
 * are turned into sounding pitches, moved to C and compared with a hand-written spelling for each
 * type; a second helper checks that one hand can hold them. The remaining tests fix how a stored
 * ChordRecord becomes notes on each instrument, and pin a few well-known violin fingerings.
 */
#include "music/chords/ChordsData.h"

#include "music/Tuning.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace virelle::test {

namespace {

/// Each type as it is spelt on C. A ninth or a 6/9 chord has no string left for its fifth.
const std::map<std::string, std::vector<std::string>> spellings{
    {"", {"C", "E", "G"}},           {"m", {"C", "D#", "G"}},
    {"M7", {"C", "E", "G", "B"}},    {"m7", {"C", "D#", "G", "A#"}},
    {"M6", {"C", "E", "G", "A"}},    {"m6", {"C", "D#", "G", "A"}},
    {"6/9", {"C", "E", "A", "D"}},   {"7b5", {"C", "E", "F#", "A#"}},
    {"7#5", {"C", "E", "G#", "A#"}}, {"m7b5", {"C", "D#", "F#", "A#"}},
    {"7b9", {"C", "E", "A#", "C#"}}, {"9", {"C", "E", "A#", "D"}},
    {"m9", {"C", "D#", "A#", "D"}},  {"M9", {"C", "E", "B", "D"}},
    {"add9", {"C", "E", "G", "D"}},  {"Sus2", {"C", "D", "G"}},
    {"Sus4", {"C", "F", "G"}},       {"b5", {"C", "E", "F#"}},
    {"dim", {"C", "D#", "F#"}},      {"aug", {"C", "E", "G#"}}};

/// The names of the tones that a voicing sounds on an instrument, once its root is moved to C.
std::set<std::string> tonesOnC(Instrument instrument, const ChordNotes& notes, int root) {
    std::set<std::string> tones;
    for (std::size_t string = 0; string < notes.size(); ++string) {
        // A string without a value is not played and adds no tone. An open string holds 0 and does
        // count.
        if (notes[string]) {
            const int pitch = stoppedPitch(instrument, string, *notes[string]);
            // Taking the root away moves the chord to C: for root 2, a pitch of 66 gives 64, and
            // 64 % 12 is 4, the name E. The pitch must not be below the root, or the index would
            // be negative.
            tones.insert(chordsData::root()[(pitch - root) % 12]);
        }
    }
    return tones;
}

void expectWithinOneHand(const ChordNotes& notes) {
    EXPECT_TRUE(notes[1] && notes[2]) << "the bow cannot skip an inner string";
    // An empty optional orders below any number, so unplayed strings cannot be the maximum. With
    // no string played at all, value() throws.
    const int highest = std::ranges::max(notes).value();
    EXPECT_LE(highest, 13);
    // The first half of the condition holds for unplayed and open strings, so only pressed ones
    // are dereferenced. For {5, 3, 0, 1} the distances are 0, 2 and 4, and the open string is
    // skipped.
    for (const auto& stop : notes)
        EXPECT_TRUE(stop <= 0 || highest - *stop <= 5) << "more than a fourth from the top finger";
}

TEST(ChordsDataTest, EveryVoicingSoundsItsWholeChordAndNothingElseWithinOneHand) {
    for (const Instrument instrument : allInstruments) {
        for (int type = 0; type < ChordRecord::typeCount; ++type) {
            // A type without an entry in the spellings makes at() throw, so a new type needs its
            // spelling here.
            const auto& spelling = spellings.at(chordsData::shortName(type));
            for (int root = 0; root < ChordRecord::rootCount; ++root) {
                const auto voicings = chordsData::voicings(instrument, root, type);
                SCOPED_TRACE(std::to_string(instrumentNumber(instrument)) + " " +
                             chordsData::root()[root] + " " + chordsData::type()[type] + ": " +
                             testing::PrintToString(voicings));
                // A chord is stored with the index of its voicing, so that index has to exist on
                // each instrument.
                EXPECT_EQ(voicings.size(),
                          chordsData::voicings(Instrument::Violin, root, type).size());
                EXPECT_GE(voicings.size(), 2U);
                // A set drops duplicates, so equal sizes mean that no voicing is offered twice.
                EXPECT_EQ(std::set(voicings.begin(), voicings.end()).size(), voicings.size());
                for (const ChordNotes& notes : voicings) {
                    EXPECT_THAT(tonesOnC(instrument, notes, root),
                                testing::UnorderedElementsAreArray(spelling));
                    expectWithinOneHand(notes);
                }
            }
        }
    }
}

TEST(ChordsDataTest, TheLowerInstrumentsFingerAChordAsTheViolinFingersTheOneAFifthAbove) {
    constexpr int d = 2, a = 9, minor = 1, major7th = 2;
    // A fifth is 7 semitones: D is 2, and 2 + 7 = 9 is the violin's A. The last argument is the
    // voicing's index, hence at(1) below.
    const ChordRecord dMajor7th = chordsData::record(d, major7th, 1);
    for (const Instrument instrument : {Instrument::Viola, Instrument::Cello}) {
        EXPECT_EQ(chordsData::notesOn(instrument, dMajor7th),
                  chordsData::voicings(Instrument::Violin, a, major7th).at(1));
        // A fifth above A is 9 + 7 = 16, brought back into the octave as 4, which is E.
        EXPECT_EQ(chordsData::voicings(instrument, a, minor),
                  chordsData::voicings(Instrument::Violin, a + 7 - 12, minor));
    }
}

TEST(ChordsDataTest, TheViolinPlaysTheStoredFingeringAndTheOthersTheStoredPosition) {
    ChordRecord kept = chordsData::record(0, 0, 2);
    // Overwrites the notes but leaves the indices, so the two expectations below show which of
    // them each instrument reads.
    kept.notes = {0, 2, 3, std::nullopt};
    EXPECT_EQ(chordsData::notesOn(Instrument::Violin, kept), kept.notes);
    EXPECT_EQ(chordsData::notesOn(Instrument::Viola, kept),
              chordsData::voicings(Instrument::Viola, 0, 0).at(2));

    // Each record has one index out of range. The spellings hold 20 types, so 20 is the first
    // index past them. The answer is a chord with no string played.
    for (const ChordRecord& unknown : {ChordRecord{.chordIndex = 99}, ChordRecord{.rootIndex = -1},
                                       ChordRecord{.typeIndex = 20}}) {
        EXPECT_EQ(chordsData::notesOn(Instrument::Cello, unknown), ChordNotes{});
    }
}

TEST(ChordsDataTest, TheDefaultChordsHaveTheFingeringsThatViolinistsKnow) {
    std::vector<std::pair<std::string, ChordNotes>> defaults;
    for (const ChordRecord& chord : chordsData::defaultChords())
        defaults.emplace_back(chord.root + chord.shortName, chord.notes);

    // Stops run from the lowest string to the highest: G is {0, 0, 2, 3}, which sounds G, D, B and
    // G.
    EXPECT_EQ(defaults, (decltype(defaults){{"Em", {0, 2, 2, 0}},
                                            {"Am", {2, 2, 3, 0}},
                                            {"Dm", {2, 0, 0, 1}},
                                            {"G", {0, 0, 2, 3}},
                                            {"C", {0, 2, 3, 0}},
                                            {"F", {5, 3, 0, 1}}}));
}

// The three tones of a triad leave one of the four strings free to double a tone or rest. The four
// tones of the ninth need a string each, which leaves fewer choices.
TEST(ChordsDataTest, ATriadHasMoreVoicingsThanANinth) {
    constexpr int a = 9;
    EXPECT_EQ(chordsData::voicings(Instrument::Violin, a, 1).size(), 8U);
    EXPECT_EQ(chordsData::voicings(Instrument::Violin, a, 13).size(), 2U);
}

} // namespace

} // namespace virelle::test
