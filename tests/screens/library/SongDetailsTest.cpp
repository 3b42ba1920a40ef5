/*
 * Tests the scene in which a player picks one track of a MIDI file to hear or to play. It is
 * reached through the songbook, from the notes mode, or directly by startChooser. The tracks have
 * no pitch in common, so the sounds heard or the notes the guide asks for tell which one was
 * taken.
 */
#include "LibraryFixture.h"
#include "support/BowPlayer.h"
#include "support/NotesPlayer.h"

namespace virelle::test {

namespace {

class SongDetailsTest : public LibraryFixture {
protected:
    /// Two violins, of which neither is called the melody, and one's name begins the other's.
    SongRecord duet() const {
        const Path file = storage() / "duet.mid";
        writeMidi(file, {{.name = "Violin 2", .program = 40, .notes = {{0, 62}, {4800, 64}}},
                         {.name = "Violin",
                          .program = 40,
                          .channel = 1,
                          .notes = {{0, 76}, {4800, 74}, {5280, 81}}}});
        return {.file = "duet.mid", .title = "duet", .localPath = file, .isRecord = true};
    }

    // The second parameter is the scene that PLAY and the back button lead to.
    void startChooser(const SongRecord& song) {
        Launch launch = BowPlayer::funMode();
        launch.scene = sceneNames::songDetails;
        launch.params = SongDetailsParams{song, sceneNames::playFun};
        start(launch);
        log();
    }
};

TEST_F(SongDetailsTest, APlayerPicksAFileOfTheirOwnAndBowsTheTrackTheyChose) {
    duet();
    start(BowPlayer::funMode());
    wait(settleTime);
    tap("MIDI & RECORDS");
    tapInRow("duet", "PLAY", 1500ms);
    ASSERT_EQ(look().scene, "SongDetails");
    EXPECT_TRUE(sees("Notes: 2") && sees("Notes: 3"));

    tapInRow("Violin", "PLAY");
    ASSERT_EQ(look().scene, "PlayFun");
    log();
    BowPlayer(*this).playToEnd();
    // Sounds beyond the chosen track's are allowed, and the order is left open.
    EXPECT_THAT(heard(), testing::IsSupersetOf({"76", "74", "81"}));
    EXPECT_EQ(topPopup(), "PopupResultPlayFun");
}

TEST_F(SongDetailsTest, TrackNamesInLatin1ReadAsTheyWereMeantAndPlayByThatName) {
    const Path file = storage() / "spår.mid";
    // The byte E5 is "å" in Latin-1 but not valid UTF-8 by itself. The second name is UTF-8
    // already and must not be converted again. PLAY then has to find the track by the name as
    // shown, which the pitches 62 and 64 prove.
    writeMidi(file, {{.name = "Sp\xE5r 1", .program = 40, .notes = {{0, 62}, {4800, 64}}},
                     {.name = "Spår 2 – Geige", .program = 40, .channel = 1, .notes = {{0, 76}}}});
    startChooser({.file = "spår.mid", .title = "spår", .localPath = file, .isRecord = true});
    EXPECT_TRUE(sees("Spår 1") && sees("Spår 2 – Geige"));

    tapInRow("Spår 1", "PLAY");
    ASSERT_EQ(look().scene, "PlayFun");
    log();
    BowPlayer(*this).playToEnd();
    EXPECT_THAT(heard(), testing::IsSupersetOf({"62", "64"}));
    EXPECT_EQ(topPopup(), "PopupResultPlayFun");
}

TEST_F(SongDetailsTest, TheGuideFollowsTheChosenTrackAndNoOther) {
    start(notesMode(ScreenInfo::tablet(), {.playSong = duet()}));
    wait(1s);
    tapInRow("Violin", "PLAY");
    EXPECT_EQ(look().scene, "PlayWithNotes_Tablet");
    EXPECT_THAT(followGuide(*this), ElementsAre(76, 74, 81));
}

TEST_F(SongDetailsTest, OnePreviewRunsAtATimeAndNoneAfterLeaving) {
    startChooser(duet());
    EXPECT_TRUE(sees("Shared song"));
    // The first LISTEN on the screen belongs to the whole song, the later ones to the tracks.
    const Point wholeSong = look().all("LISTEN").front().box.center();
    tap(wholeSong);
    tapInRow("Violin 2", "LISTEN");
    tapInRow("Violin", "LISTEN");
    // The whole song plays as a file and is stopped by name, while a track's preview plays note by
    // note.
    EXPECT_THAT(heard(), ElementsAre("duet.mid", "stop", "62", "76"));
    EXPECT_EQ(look().all("STOP").size(), 1U);

    // Six seconds give the remaining notes time to come, and none may.
    tapInRow("Violin", "STOP", 6s);
    EXPECT_FALSE(sees("STOP"));
    EXPECT_THAT(heard(), IsEmpty());

    tapInRow("Violin", "LISTEN");
    tap("btn_back.png", 6s);
    // The first note, 76, may have sounded before the scene was left. The second, 74, was still
    // due and must have been cancelled.
    EXPECT_THAT(heard(), testing::Not(testing::Contains("74")));
    EXPECT_EQ(topPopup(), "Songbook");
}

TEST_F(SongDetailsTest, AFileThatIsGoneLeavesTheWayBackOpen) {
    // Without a file there are no tracks, hence no PLAY. LISTEN still switches to STOP but stays
    // silent.
    startChooser({.file = "gone.mid", .title = "gone"});
    EXPECT_TRUE(sees("Tracks"));
    EXPECT_FALSE(sees("PLAY"));
    tap("LISTEN");
    EXPECT_TRUE(sees("STOP"));
    EXPECT_THAT(heard(), IsEmpty());
    tap("SHARE");
    tap("No");

    back();
    EXPECT_EQ(look().scene, "SongDetails") << "the back key does nothing here";
    tap("btn_back.png");
    EXPECT_EQ(look().scene, "PlayFun");
}

TEST_F(SongDetailsTest, OfTwoQuickPressesOnlyTheFirstCounts) {
    start(notesMode(ScreenInfo::phone(), {.playSong = duet()}));
    wait(1s);
    // Just 20 ms lie between the presses. The guide then asks for 62 and 64, the notes of "Violin
    // 2", so the later choice did not replace the first.
    tapInRow("Violin 2", "PLAY", 20ms);
    tapInRow("Violin", "PLAY", 2s);
    EXPECT_THAT(followGuide(*this), ElementsAre(62, 64));
}

} // namespace

} // namespace virelle::test
