/*
 * Edits the row of chord slots through the picker as a player would, and checks the result in
 * three places: the pictures on screen, the stored table and the notes that the strings sound.
 * Most tests begin with the six default chords, Em, Am, Dm, G, C and F. A restart within a test
 * separates what was really stored from what only the scene remembered.
 */
#include "ChordsFixture.h"
#include "engine/display/Group.h"
#include "screens/chords/picker/ChordView.h"

namespace virelle::test {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char emptySlot[] = "btn_chord_add.png";
constexpr char removeButton[] = "btn_chords_remove.png";
constexpr char addMark[] = "float_btn_add.png";
constexpr char saveMark[] = "float_btn_done.png";
constexpr char greyFinger[] = "note_in_chord_off.png";
constexpr char chosenFinger[] = "chord_key_signature.png";

class ChordEditingTest : public ChordsFixture {
protected:
    // Uses at(), so a missing diagram fails here and not through a tap on some wrong point.
    Point firstDiagram() const { return look().all(greyFinger).at(0).box.center(); }
    // The index counts the remove buttons now on screen, so it shifts after each removal.
    void removeSlot(std::size_t index) { tap(look().all(removeButton).at(index).box.center()); }
};

TEST_F(ChordEditingTest, ANewChordGoesToTheFirstFreeSlotAndIsKept) {
    startChords();
    tap(emptySlot);
    EXPECT_TRUE(sees("C Major"));
    tap("D");
    tap("Major 7th");
    EXPECT_TRUE(sees("D Major 7th"));

    const Point diagram = firstDiagram();
    // Moves only 8 units, which must already count as a drag and not as a tap.
    drag(diagram, diagram + Point{8, 0});
    tap(addMark);
    EXPECT_EQ(topPopup(), "ChordsPopup") << "a drag chooses nothing, so nothing can be confirmed";

    tap(diagram);
    tap(addMark);
    EXPECT_THAT(look().popups, IsEmpty());
    EXPECT_FALSE(sees(removeButton));
    EXPECT_THAT(litSlots(), ElementsAre("DM7"));
    EXPECT_THAT(markers(), testing::UnorderedElementsAre("D", "F#", "A", "C#"));

    restart();
    EXPECT_THAT(storedChords(), ElementsAre("Em", "Am", "Dm", "G", "C", "F", "DM7"));
    // The first number is the root in semitones from C, so 2 is D; the others are the kind of
    // chord and its voicing.
    EXPECT_EQ(settings().chordsTable->back(), chordsData::record(2, 2, 0));
}

TEST_F(ChordEditingTest, ASlotShowsItsChordInThePickerHoweverFarDownTheLists) {
    // The second chord lies far down the lists of roots and kinds and has a late voicing, so the
    // picker has to scroll to show it. Saving it untouched must leave the table equal.
    const std::vector chords{chordsData::record(0, 0, 0), chordsData::record(11, 19, 7)};
    startWith(chords);
    chooseFromMenu("Choose chords");
    tap("B\naug");
    for (const char* label : {"B Augmented", "B", "Augmented", chosenFinger})
        EXPECT_TRUE(sees(label)) << label;
    tap(saveMark);
    EXPECT_EQ(settings().chordsTable, chords);
}

TEST_F(ChordEditingTest, SavingReplacesTheActiveSlotOnceWhateverIsTappedMeanwhile) {
    startChords([](SettingValues& settings) { settings.handOption = Hand::Left; });
    const Point secondSlot = boxOf("Am").center();
    tap("Am");
    chooseFromMenu("Choose chords");
    // No slot is tapped after the picker opens, so it still offers C, which replaces the active
    // Am. The two taps that follow come while it is closing and must neither choose Dm nor remove
    // a chord.
    tap(saveMark, 120ms);
    tap("Dm", 0ms);
    tap(look().all(removeButton).front().box.center());

    EXPECT_THAT(storedChords(), ElementsAre("Em", "C", "Dm", "G", "C", "F"));
    EXPECT_EQ(boxOf("btn_chord_inactive.png").center(), secondSlot);
}

TEST_F(ChordEditingTest, ClosingThePickerChangesNothingAndTheArrowsCountOnFromTheLastChord) {
    startChords();
    tap(emptySlot);
    tap("btn_close.png");
    tap(emptySlot);
    back();
    EXPECT_THAT(look().popups, IsEmpty());
    EXPECT_EQ(storedChords().size(), 6U);
    // The empty slot was tapped but never filled, so the strings stay silent. The arrow then goes
    // on from Em, the chord before, to Am.
    EXPECT_THAT(arpeggio(), IsEmpty());
    tap("navigator_btn_next.png");
    EXPECT_EQ(arpeggio(), aMinor);
}

TEST_F(ChordEditingTest, RemovingClosesTheGapAndChoosesTheLastChordUntilNoneIsLeft) {
    startChords();
    chooseFromMenu("Choose chords");
    removeSlot(1);
    EXPECT_THAT(storedChords(), ElementsAre("Em", "Dm", "G", "C", "F"));
    EXPECT_THAT(litSlots(), ElementsAre("F"));

    // Index 0 is enough, since the rest move up after each removal. F is the last to go, and the
    // arrow still sounds it until the restart.
    while (sees(removeButton))
        removeSlot(0);
    EXPECT_TRUE(sees(addMark));
    back();
    tap("navigator_btn_next.png");
    EXPECT_EQ(arpeggio(), fMajor);

    restart();
    EXPECT_EQ(look().all(emptySlot).size(), 8U);
    EXPECT_THAT(arpeggio(), IsEmpty());
}

TEST_F(ChordEditingTest, AStoredVoicingThatTheDictionaryLacksCannotBeConfirmed) {
    ChordRecord chord = chordsData::record(9, 1, 0);
    // An index outside the dictionary. The notes still sound, because they come from the record
    // itself, but the picker finds no diagram to select and stays open.
    chord.chordIndex = 50;
    startWith({chord});
    EXPECT_EQ(arpeggio(), aMinor);
    chooseFromMenu("Choose chords");
    tap("Am");
    tap(saveMark);
    EXPECT_EQ(topPopup(), "ChordsPopup");
}

TEST_F(ChordEditingTest, ANarrowScreenStillShowsAWholeDiagram) {
    startChords({}, {720, 720, 320, 4});
    chooseFromMenu("Choose chords");
    const auto fingers = look().all(chosenFinger);
    // Stops the test if the fingers are missing, as the loop would pass on an empty list.
    ASSERT_EQ(fingers.size(), 2U);
    // The shown box is the part left after clipping, so equal boxes mean that nothing is cut off.
    for (const SeenObject& finger : fingers)
        EXPECT_EQ(finger.shownBox, finger.box);
}

TEST_F(ChordEditingTest, ADiagramMovesItsWindowUpTheNeckInStepsOfTwo) {
    struct Case {
        ChordNotes notes;
        Symbols texts;
        /// The number of the row that the last finger lies in.
        std::string lastRow;
    };
    // Four rows are numbered in steps of two, and the window rises until its last number reaches
    // the highest stop: 7 fits into 1 to 7, 8 needs 3 to 9, and 12 needs 7 to 13. A string without
    // a note shows x and an open one 0.
    const std::vector<Case> cases{{{std::nullopt, 0, 4, 7}, {"1", "3", "5", "7", "x", "0"}, "7"},
                                  {{0, 8, 6, 5}, {"3", "5", "7", "9", "0"}, "5"},
                                  {{12, 12, 10, 9}, {"7", "9", "11", "13"}, "9"}};
    start();
    for (const auto& [notes, texts, lastRow] : cases) {
        auto& diagram = view().add<ChordView>(notes);
        diagram.setPosition({300, 300});
        EXPECT_EQ(look().texts(), texts);
        EXPECT_NEAR(boxOf(greyFinger).center().y, boxOf(lastRow).center().y, 1);
        // Must go before the next case, or its texts would mix with those of the next diagram.
        diagram.removeSelf();
    }
}

} // namespace

} // namespace virelle::test
