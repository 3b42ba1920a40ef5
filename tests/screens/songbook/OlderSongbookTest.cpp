/*
 * Plays through the older songbook as a user would and checks what it previews, what it tells its
 * host and what it stores in the settings. `open` starts the app, connects the songbook's signals
 * to `heard` and shows it. `previews` returns the sounds logged since the log was last read, so
 * each call covers the steps after the one before it, and moving a call changes what it checks.
 */
#include "core/Core.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "screens/Services.h"
#include "screens/songbook/older/Songbook2.h"
#include "support/ScreenTest.h"
#include "support/Sounds.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Names = std::vector<std::string>;

class OlderSongbookTest : public ScreenTest {
protected:
    void open(ScreenInfo screen = ScreenInfo::phone()) {
        start({.screen = screen});
        songbook = view().add<Songbook2>(services());
        // The data is loaded and the signals are connected before `show`, so that nothing the
        // songbook sends on opening is missed.
        songbook->initData();
        auto& events = songbook->events;
        events.selectSong.connect(*songbook, [this](const SongSelection& selection) {
            heard.push_back("selectSong " + selection.song.file);
        });
        events.closeSongBook.connect(*songbook, [this] { heard.push_back("closeSongBook"); });
        events.showTutorialOpenSongBook.connect(*songbook,
                                                [this] { heard.push_back("tutorialOpen"); });
        songbook->show();
        wait(settleTime);
    }

    Names previews() { return soundsIn(log()); }

    /// The centre of what has that label in the row with that title.
    Point inRow(const std::string& title, const std::string& label) const {
        const Screen screen = look();
        const Bounds line = screen.all(title).at(0).box;
        for (const SeenObject& object : screen.all(label)) {
            // A label counts as being in the row if its centre is less than one and a half title
            // heights from the title's lower edge. A title 20 high that ends at 120 takes centres
            // between 90 and 150.
            if (std::abs(object.box.center().y - line.bottom) < 1.5 * line.height())
                return object.box.center();
        }
        // `FAIL` cannot be used in a function that returns a value, so the failure is recorded and
        // the tap goes to the origin.
        ADD_FAILURE() << "no " << label << " beside " << title;
        return {};
    }

    std::vector<std::string> favoriteIds() const {
        std::vector<std::string> ids;
        for (const SongRecord& song : services().core.settings.favoriteSongs)
            ids.push_back(song.file);
        return ids;
    }

    // Set by `open`, which has to run before a test uses it.
    Handle<Songbook2> songbook;
    Names heard;
};

TEST_F(OlderSongbookTest, PreviewsTheSongOfEachRowTouchedAndPlaysItForTheHost) {
    open();
    EXPECT_EQ(topPopup(), "Songbook2");
    // Opening alone already previews a song, and this read also clears it away for the next check.
    EXPECT_THAT(previews(), ElementsAre("jingle_bells.rmid"));
    tap(look().all("Easy").at(0).box.center());
    tap("Jingle Bells");
    EXPECT_THAT(previews(), IsEmpty()) << "neither a header nor the chosen row starts anything";

    tap("Silent Night");
    // The old preview is stopped before the new one begins.
    EXPECT_THAT(previews(), ElementsAre("stop", "silent_night.rmid"));
    // Plays a row that was not chosen first. The songbook closes, and this becomes the row it
    // returns to when shown again.
    tap(inRow("Coventry Carol", "Play"));
    EXPECT_EQ(heard, Names{"selectSong coventry_carol.rmid"});
    EXPECT_EQ(topPopup(), "");
    const auto sent = log("analytics");
    EXPECT_TRUE(std::ranges::any_of(sent, [](const LogEvent& event) {
        return event.name == "SelectSong" &&
               event.attributes.at("label") == AnalyticsValue("Coventry Carol");
    }));

    // Shown again, it goes back to the row it was left at.
    songbook->show();
    wait(settleTime);
    EXPECT_THAT(previews(), ElementsAre("coventry_carol.rmid"));
    back();
    EXPECT_EQ(heard.back(), "closeSongBook");
    EXPECT_THAT(previews(), ElementsAre("stop"));
}

TEST_F(OlderSongbookTest, KeepsTheFavouritesWithTheThreeThatAlwaysStay) {
    open();
    const Names defaults{"ode_to_joy.rmid", "jingle_bells.rmid", "amazing_grace.rmid"};
    EXPECT_EQ(favoriteIds(), defaults);

    tap(inRow("Silent Night", "btn_favorites_off.png"));
    // A new favourite goes to the front, ahead of the three defaults.
    EXPECT_EQ(favoriteIds().front(), "silent_night.rmid");
    EXPECT_EQ(services().core.settings.favoriteSongs.size(), 4);
    tap(inRow("Jingle Bells", "btn_favorites_on.png"));
    EXPECT_EQ(favoriteIds().size(), 4) << "a song that always stays";

    tap("Favorite Songs");
    EXPECT_THAT(previews(), testing::Contains("silent_night.rmid")) << "its first row";
    EXPECT_FALSE(sees("Coventry Carol"));
    // Taken off within the favourites themselves, the song also loses its row there at once.
    tap(inRow("Silent Night", "btn_favorites_on.png"));
    EXPECT_EQ(favoriteIds(), defaults);
    EXPECT_FALSE(sees("Silent Night"));
    EXPECT_TRUE(sees("Amazing Grace"));
}

TEST_F(OlderSongbookTest, SearchesInPlaceOfTheCategoryAndGoesBackWhenCleared) {
    open(ScreenInfo::tablet());
    tap("Search for songs");
    type("holy");
    EXPECT_TRUE(sees("O Holy Night"));
    EXPECT_FALSE(sees("Jingle Bells"));
    EXPECT_TRUE(sees("search_close.png"));
    // One key press for each letter of "holy".
    for (int i = 0; i < 4; ++i)
        driver().key(Key::Backspace);
    wait(settleTime);
    EXPECT_FALSE(sees("search_close.png"));
    EXPECT_FALSE(sees("O Holy Night")) << "no text finds nothing";

    type("grace");
    tap("search_close.png");
    EXPECT_TRUE(sees("Jingle Bells")) << "the category in view before the search";
    EXPECT_TRUE(sees("Coventry Carol"));
}

TEST_F(OlderSongbookTest, TheTutorialLeadsToOnePlayButtonAndThenToTheNextTutorial) {
    open();
    songbook->hide();
    wait(settleTime);
    // The first argument asks for the tutorial; the songbook was hidden first so that it can be
    // shown anew.
    songbook->show(true, {});
    wait(settleTime);
    EXPECT_TRUE(sees("hand.png"));
    back();
    EXPECT_EQ(topPopup(), "Songbook2") << "the back key waits for the tutorial";
    tap("Silent Night");
    EXPECT_TRUE(sees("hand.png")) << "only the play button answers";

    tap("Play", 1s);
    // Both signals must come, but their order is left open.
    EXPECT_THAT(heard,
                testing::UnorderedElementsAre("selectSong coventry_carol.rmid", "tutorialOpen"));
    EXPECT_TRUE(services().core.settings.tutorialSelectSong);
    EXPECT_FALSE(sees("hand.png"));
}

TEST_F(OlderSongbookTest, TheStripMakesRoomWhileTheListIsReadDownwards) {
    open();
    const double restTop = boxOf("By Authors").top;
    const double x = boxOf("Silent Night").center().x;
    press({x, 500});
    moveTo({x, 300}, 500ms);
    EXPECT_FALSE(sees("By Authors")) << "pushed below the edge";
    // Up by 20 and then down by 10: the direction of the last move decides where the strip
    // settles, not the whole distance dragged.
    moveTo({x, 280}, 100ms);
    moveTo({x, 290}, 100ms);
    release();
    wait(settleTime);
    EXPECT_EQ(boxOf("By Authors").top, restTop) << "the last move went down, so it comes back";

    press({x, 500});
    moveTo({x, 480}, 300ms);
    release();
    wait(settleTime);
    EXPECT_FALSE(sees("By Authors")) << "part-way, after a move up, it goes on out of view";
}

TEST_F(OlderSongbookTest, RandomAndTutorialSongsGoStraightToTheHost) {
    open();
    songbook->playRandomSong(true);
    songbook->playSongTutorial();
    songbook->playRandomSong();
    // The third song is picked at random, so only its arrival is checked. Stopping on a wrong
    // count also protects the indexing below.
    ASSERT_EQ(heard.size(), 3);
    EXPECT_EQ(heard[0], "selectSong jingle_bells_tutorial.mid");
    EXPECT_EQ(heard[1], "selectSong twinkle_twinkle.rmid");
    EXPECT_EQ(topPopup(), "Songbook2");
}

} // namespace
} // namespace virelle::test
