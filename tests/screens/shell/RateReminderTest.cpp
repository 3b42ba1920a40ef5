/*
 * Checks when the request for a rating appears and what ends it. Songs are finished either by
 * playing a one-note file or by adding to the play count directly, and restarts in between show
 * that both count and answer are stored. The request comes before the result popup, which waits
 * until it is answered.
 */
#include "screens/shell/RateReminder.h"

#include "ShellFixture.h"
#include "engine/Runtime.h"
#include "engine/io/Files.h"
#include "engine/io/Text.h"
#include "engine/scene/SceneAdapter.h"
#include "screens/play/PlayProtocol.h"
#include "support/BowPlayer.h"
#include "support/MidiSketch.h"
#include "support/NotesPlayer.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Ends in two r's because it is compared with the popup's own name.
constexpr char ratePopup[] = "RateReminderr";

class RateReminderTest : public ShellTest {
protected:
    // Writes the file first, since the song is selected by its path. One short note per track lets
    // a song end almost at once.
    void selectShortSong() {
        const Path file = documents() / "short.mid";
        putFile(file, midiOf({{.name = "melody", .program = 40, .notes = {{0, 69, 120}}},
                              {.name = "bass", .channel = 1, .notes = {{0, 45, 120}}}}));
        scenes().currentAs<PlayProtocol>()->selectSong(
            {.song = {.file = "short.mid", .title = "Short", .localPath = file, .isRecord = true}});
    }

    // Adds the count in one step, so no result popup is involved.
    void finishSongs(int count) {
        services().rateReminder.addPlayCount(count);
        wait(settleTime);
    }
};

TEST_F(RateReminderTest, PutOffEachTimeItComesAfter3And8And18And28SongsAheadOfTheResult) {
    startIn(sceneNames::playWithNotes);
    std::vector<int> promptedAfter;
    for (int song = 1; song <= 28; ++song) {
        // Restarts between the prompts after 3 and 8 songs, so the second comes at 8 only if the
        // count was kept.
        if (song == 6)
            restart();
        closePopups();
        selectShortSong();
        followGuide(*this);
        if (topPopup() == ratePopup) {
            promptedAfter.push_back(song);
            // The result must not push in while the request is open. At song 8 the back key
            // answers it, with the same effect as Later.
            wait(2s);
            ASSERT_THAT(look().popups, ElementsAre(ratePopup));
            song == 8 ? back() : tap("Later");
        }
        ASSERT_THAT(look().popups, ElementsAre("PopupResultPlayNotes")) << song;
    }
    EXPECT_THAT(promptedAfter, ElementsAre(3, 8, 18, 28));
}

TEST_F(RateReminderTest, TheFunModesResultWaitsTooAndARefusalIsForGood) {
    startIn(sceneNames::playFun);
    closePopups();
    // Two counted songs and the one played below make the three that bring the request.
    finishSongs(2);
    selectShortSong();
    BowPlayer(*this).playToEnd();
    wait(2s);
    EXPECT_THAT(look().popups, ElementsAre(ratePopup));
    tap("Rate now");
    EXPECT_EQ(topPopup(), ratePopup) << "there is no store to go to";
    tap("No, thanks");
    EXPECT_THAT(look().popups, ElementsAre("PopupResultPlayFun"));

    start();
    finishSongs(50);
    EXPECT_EQ(topPopup(), "");
}

TEST_F(RateReminderTest, OnlyRatingFromThePopupEndsTheAsking) {
    constexpr char store[] = "https://example.org/store";
    startIn(sceneNames::playWithChords,
            [&](AppOptions& options) { options.platform.deployment.links.storePage = store; });
    // Opens the store from the menu, which must not stop the request from coming after three
    // songs.
    chooseFromMenu("Rate and review");
    finishSongs(3);
    tap("Rate now");
    EXPECT_THAT(openedUrls(), ElementsAre(store, store));
    restart();
    finishSongs(50);
    EXPECT_EQ(topPopup(), "");
}

TEST_F(RateReminderTest, AnEditedFileStartsTheCountAgain) {
    start();
    finishSongs(1);
    const Path file = documents() / "user.rem";
    // The quotes are escaped in the file because the count sits in JSON stored as a string. Had
    // the edit been accepted, 2 + 2 would pass the limit of 3, and even the old count would reach
    // it with 1 + 2. Starting from 0, two songs are too few and the third brings the request.
    putFile(file, replaceAll(*readFile(file), R"(playCount\":1)", R"(playCount\":2)"));
    restart();
    finishSongs(2);
    EXPECT_THAT(look().popups, IsEmpty());
    finishSongs(1);
    EXPECT_EQ(topPopup(), ratePopup);
}

} // namespace
} // namespace virelle::test
