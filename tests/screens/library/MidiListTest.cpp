/*
 * Tests the list of MIDI files, which shows the player's own records and the files found in the
 * device's storage, with a preview for each row. Files are written before startList, or found
 * later by a rescan. Reading the log empties it, so each call of heard() covers what sounded since
 * the one before.
 */
#include "LibraryFixture.h"
#include "support/NotesPlayer.h"

namespace virelle::test {

namespace {

class MidiListTest : public LibraryFixture {
protected:
    void startList() {
        Launch launch = notesMode();
        // The exchange swaps in the list as the scene to start and hands the notes scene to the
        // list's parameters, which is where PLAY leads.
        launch.params = MidiListParams{std::exchange(launch.scene, sceneNames::midiList)};
        start(launch);
        wait(settleTime);
        log();
    }
};

TEST_F(MidiListTest, ARowOrItsButtonStartsMovesAndStopsThePreview) {
    writeMidi(documents() / "records/amid.mid");
    writeMidi(storage() / "LOUD.MID");
    startList();
    EXPECT_FALSE(sees("DELETE") || sees("STOP"));

    tap("amid");
    tapInRow("LOUD.MID", "LISTEN");
    EXPECT_EQ(look().all("STOP").size(), 1U);
    tap("LOUD.MID");
    EXPECT_FALSE(sees("STOP"));
    // Starting the second preview stops the first, so a "stop" stands between the two names.
    EXPECT_THAT(heard(), ElementsAre("amid.mid", "stop", "LOUD.MID", "stop"));

    tap("amid");
    tapInRow("amid", "PLAY");
    EXPECT_THAT(heard(), ElementsAre("amid.mid", "stop"));
    EXPECT_THAT(followGuide(*this), ElementsAre(69));
}

TEST_F(MidiListTest, ARescanKeepsThePreviewAndANewRecordingEndsIt) {
    writeMidi(documents() / "records/take.mid");
    startList();
    EXPECT_TRUE(sees("No MIDI files were found on this device."));
    tap("take");

    writeMidi(storage() / "late.mid");
    tap("float_btn_add.png");
    tap("result_shape_songbook.png");
    EXPECT_TRUE(sees("late") && sees("STOP"));
    // Neither a "stop" nor a second start: the preview ran on through the rescan.
    EXPECT_THAT(heard(), ElementsAre("take.mid"));

    tap("icon_record.png", 1500ms);
    EXPECT_THAT(heard(), ElementsAre("stop"));
    EXPECT_TRUE(sees("btn_stop.png"));
}

TEST_F(MidiListTest, AHeaderStaysWhileItsGroupScrolls) {
    // Ten rows are more than fit on the screen, so there is something to scroll.
    for (const char letter : std::string("abcdefghij"))
        writeMidi(documents() / "records" / (letter + std::string(".mid")));
    startList();
    const Bounds header = boxOf("My Records");
    drag({400, 600}, {400, 300}, 1s);
    EXPECT_FALSE(sees("a"));
    EXPECT_EQ(boxOf("My Records"), header);
}

} // namespace

} // namespace virelle::test
