#include "SongbookFixture.h"
#include "core/songs/CachedLists.h"
#include "core/songs/DailySong.h"
#include "engine/Runtime.h"
#include "engine/io/Text.h"
#include "engine/scene/SceneAdapter.h"
#include "music/SongCollections.h"
#include "music/SongData.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/songbook/model/SongList2.h"
#include "screens/songbook/model/SongbookData.h"
#include "screens/songbook/rows/RowActions.h"
#include "support/LoopbackServer.h"

namespace virelle::test {

namespace {

struct SongbookTest : OnEachDevice {
    void openTab(const std::string& name) { tap(isTablet() ? name : toUpperCase(name)); }

    void search(const std::string& text) {
        tap(isTablet() ? "Search" : "search_icon.png");
        type(text);
    }
};

INSTANTIATE_TEST_SUITE_P(Device, SongbookTest, testing::Bool(), deviceName);

TEST_P(SongbookTest, ARowIsPreviewedOnceAndItsButtonsPreviewTheParts) {
    startOnDevice();
    openSongbook();
    EXPECT_EQ(topPopup(), "Songbook");
    EXPECT_THAT(previews(), ElementsAre(twinkleId));
    EXPECT_FALSE(sees("Viola"));

    tap(ode);
    tap(ode);
    EXPECT_THAT(previews(), ElementsAre("stop", odeId));

    tap("Viola");
    EXPECT_THAT(previews(), ElementsAre("stop", std::string("viola_") + odeId));
    const auto isMarker = [](const SeenObject& seen) { return seen.label.starts_with("preview_"); };
    const auto objects = look().objects;
    ASSERT_EQ(std::ranges::count_if(objects, isMarker), 1);
    const double markerX = std::ranges::find_if(objects, isMarker)->box.center().x;
    EXPECT_GT(markerX, boxOf("Cello").right);
    EXPECT_LT(markerX, boxOf("Viola").right);
}

TEST_P(SongbookTest, BackClosesOnceAndTheNextOpeningResumesThePreview) {
    startOnDevice();
    openSongbook();
    tap(ode);
    previews();

    songbook->lockBack = true;
    back();
    EXPECT_EQ(topPopup(), "Songbook");
    songbook->lockBack = false;
    back(0ms);
    tap("btn_back.png");
    EXPECT_THAT(heard, ElementsAre("closeSongBook"));
    EXPECT_THAT(previews(), ElementsAre("stop"));

    showAgain();
    EXPECT_THAT(previews(), ElementsAre(odeId));
    EXPECT_TRUE(findInRow(ode, "sound_icon_cello.png"));
    songbook->removeSelf();
    EXPECT_THAT(previews(), ElementsAre("stop"));
}

TEST_P(SongbookTest, PlayHandsOverOneSongAndPutsItFirstAmongTheLastTen) {
    startOnDevice();
    settings().recentPlayed = {"1", "2", odeId, "4", "5", "6", "7", "8", "9", "10"};
    openSongbook();

    tapInRow(ode, "Play", 0ms);
    tapInRow(twinkle, "Play");
    EXPECT_THAT(heard, ElementsAre(std::string("selectSong ") + odeId));
    EXPECT_EQ(previews().back(), "stop");
    EXPECT_EQ(topPopup(), "");

    showAgain();
    tapInRow(twinkle, "Play");
    restart();
    EXPECT_THAT(settings().recentPlayed,
                ElementsAre(twinkleId, odeId, "1", "2", "4", "5", "6", "7", "8", "9"));
}

TEST_P(SongbookTest, HeartsKeepFavouritesButNeverDropADefaultOne) {
    startOnDevice();
    openSongbook();
    // At this level no songs open, which brings the favourites into view.
    services().online.user.userData.exp = 400'000;
    songbook->refreshSongListView();
    tapInRow("Jingle Bells", "heart_full.png");
    EXPECT_EQ(settings().favoriteSongs.size(), 3U);

    search("twinkle little");
    tapInRow(twinkle, "heart_empty.png");
    EXPECT_TRUE(findInRow(twinkle, "heart_full.png"));
    EXPECT_FALSE(sees("My Favorites"));
    tap("btn_back.png");
    EXPECT_LT(boxOf(twinkle).top, boxOf(ode).top);

    tap(ode);
    tapInRow(twinkle, "heart_full.png");
    EXPECT_FALSE(sees(twinkle));
    EXPECT_TRUE(findInRow(ode, "sound_icon_cello.png")) << "the selection moves up with its song";
    restart();
    EXPECT_EQ(settings().favoriteSongs.size(), 3U);
}

TEST_P(SongbookTest, TheDailySongLeadsTheTopHitsOnceAndLosesItsGiftWithTheDay) {
    startOnDevice();
    services().core.cachedLists.topHitList = {odeId, twinkleId};
    services().core.dailySong.setDailySong(twinkleId, date);
    openSongbook();
    tapInRow(twinkle, "heart_empty.png");
    openTab("Top Hits");
    tap(ode);
    EXPECT_EQ(look().all(twinkle).size(), 1U);
    EXPECT_LT(boxOf(twinkle).top, boxOf(ode).top);
    EXPECT_TRUE(findInRow(twinkle, "icon_gift.png"));

    EXPECT_EQ(settings().favoriteSongs.front().file, twinkleId);
    EXPECT_FALSE(settings().favoriteSongs.front().isDailyFree);
    settings().dailySong.reset();
    songbook->refreshSongListView();
    EXPECT_FALSE(sees("icon_gift.png"));
}

TEST_P(SongbookTest, ASearchStandsInForTheTabUntilTheBackButtonEndsIt) {
    startOnDevice();
    openSongbook();
    search("  ");
    EXPECT_TRUE(sees("New Unlocked"));
    type("beethoven joy");
    EXPECT_FALSE(sees("New Unlocked"));
    EXPECT_TRUE(sees("beethoven joy"));

    tapInRow(ode, "Play");
    songbook->refreshSongListView();
    showAgain();
    EXPECT_FALSE(sees(twinkle));
    tap("btn_close.png");
    EXPECT_FALSE(sees("beethoven joy"));
    EXPECT_FALSE(sees(twinkle));

    tap("btn_back.png");
    EXPECT_TRUE(sees(twinkle));
    EXPECT_EQ(topPopup(), "Songbook");
    tap("btn_back.png");
    EXPECT_EQ(heard.back(), "closeSongBook");
}

TEST_P(SongbookTest, TheRankBadgeOpensTheSongsLeaderboard) {
    startOnDevice();
    services().online.user.playedSongs[odeId].violin = SongScore{500, 2.5};
    openSongbook();
    EXPECT_EQ(look().all("star_small_full.png").size(), 2U);
    EXPECT_EQ(look().all("rank_icon.png").size(), 1U);

    scenes().define("GlobalLeaderboard", [] { return std::make_unique<Scene>(); });
    scenes().sceneMade.connect(view(), [this](Scene& overlay) {
        overlay.entered.connect(overlay, [this](const SceneEvent& event) {
            heard.push_back("leaderboard " + event.paramsAs<LeaderboardParams>()->songId);
        });
    });
    tap("rank_icon.png", 1s);
    EXPECT_FALSE(songbook->showState());
    EXPECT_THAT(heard, ElementsAre(std::string("leaderboard ") + odeId));
}

using SongbookPartsTest = SongbookFixture;

TEST_F(SongbookPartsTest, StarsAreThoseOfTheInstrumentOrElseTheViolinAndChangeNoRecord) {
    start();
    SongbookData data(services().core, services().songList);
    RowActions actions(services(), data);
    struct Case {
        Instrument current;
        std::optional<SongScore> violin;
        std::optional<SongScore> viola;
        std::optional<double> stars;
    };
    const Case cases[] = {{Instrument::Violin, {}, SongScore{90, 2}, {}},
                          {Instrument::Viola, SongScore{90, 3}, SongScore{9, 0}, 0},
                          {Instrument::Viola, SongScore{1, 2.5}, {}, 2.5},
                          {Instrument::Violin, SongScore{1'000'000, {}}, {}, 3}};
    for (const Case& each : cases) {
        const SongScores stored{{.violin = each.violin, .viola = each.viola}};
        settings().instrument = each.current;
        services().online.user.playedSongs[odeId] = stored;
        EXPECT_EQ(actions.statusOf({.file = odeId}).stars, each.stars);
        EXPECT_EQ(services().online.user.playedSongs[odeId].violin, each.violin);
    }
}

TEST_F(SongbookPartsTest, AMissingPartIsDownloadedOnceAndThenPreviewed) {
    LoopbackServer server;
    start({.options = [&](AppOptions& options) {
        options.platform.deployment.storage.url = server.url();
    }});
    services().core.songData.getSongById(odeId)->viola.reset();
    openSongbook();
    tap(ode);
    previews();

    tap("Viola", 1s);
    EXPECT_THAT(previews(), ElementsAre("stop")) << "the server has no such file yet";
    tap("OK");

    server.on("/", {.body = midiOf({{.notes = {{.duration = 48'000}}}})});
    tap("Viola", 1s);
    tap("Viola");
    const std::string part = std::string("viola_") + odeId;
    EXPECT_THAT(previews(), ElementsAre(part, "stop", part));
    EXPECT_TRUE(isFile(documents() / "songs" / part));
    EXPECT_EQ(server.requests().size(), 2U);
    EXPECT_EQ(settings().instrument, Instrument::Violin);
}

TEST_F(SongbookPartsTest, DefaultFavouritesComeBackAtTheirPlaces) {
    start();
    const Names defaults = songCollections::defaultFavorites();
    settings().favoriteSongs = {{.file = "own"}, {.file = defaults[1]}};
    const SongbookData data(services().core, services().songList);
    restart();
    Names ids;
    for (const SongRecord& song : settings().favoriteSongs)
        ids.push_back(song.file);
    EXPECT_THAT(ids, ElementsAre(defaults[0], "own", defaults[2], defaults[1]));
}

TEST_F(SongbookPartsTest, ARandomSongComesFromTheGroupsButNotFromTheAuthors) {
    writeMidi(documents() / "records/take.mid");
    start();
    const SongData catalogue({{.file = "only_by_author.rmid", .title = "A", .author = "B"}});
    SongList2 list(
        {catalogue, settings(), services().core.cachedLists.topHitList, [] { return 0; }});
    SongbookData data(services().core, list);
    settings().favoriteSongs.clear();
    for (int draw = 0; draw < 20; ++draw)
        EXPECT_EQ(data.randomSong().value().file, "take.mid");
}

TEST_F(SongbookPartsTest, APhonesPagesTurnBySwipeAndKeepTheirSelection) {
    writeMidi(documents() / "records/take.mid");
    start();
    openSongbook();
    tap(ode);
    previews();

    drag({900, 600}, {100, 600});
    wait(settleTime);
    EXPECT_TRUE(sees("My Records"));
    drag({100, 600}, {900, 600});
    wait(settleTime);
    EXPECT_THAT(previews(), ElementsAre("stop", "take.mid", "stop", odeId));
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(SongbookPartsTest, ATabletsColumnEndsASearchAndLeadsToTheSharedSongs) {
    start({.screen = ScreenInfo::tablet()});
    openSongbook();
    tap("Search");
    type("bach");
    tap("Shared Songs");
    EXPECT_THAT(heard, ElementsAre("shareSong"));

    showAgain();
    EXPECT_TRUE(sees("bach"));
    tap("Popular");
    EXPECT_FALSE(sees("bach"));
    EXPECT_TRUE(sees("Popular Songs"));
    EXPECT_EQ(look().all("Popular").size(), 2U) << "the bar names the tab too";
}

TEST_F(SongbookPartsTest, TheTutorialWaitsForTheViolinButton) {
    start({.screen = ScreenInfo::tablet()});
    services().core.cachedLists.topHitList = {odeId, twinkleId};
    openSongbook();
    songbook->events.showTutorialOpenSongBook.connect(*songbook, [&] { heard.push_back("next"); });
    songbook->showTutorialSelectSong();
    wait(settleTime);
    previews();

    back();
    tap(ode);
    EXPECT_THAT(previews(), IsEmpty());
    tap("sound_icon_violin.png");
    EXPECT_THAT(previews(), ElementsAre("stop", twinkleId));
    EXPECT_FALSE(sees("hand.png"));
    EXPECT_TRUE(settings().tutorialSelectSong);
    back();
    EXPECT_THAT(heard, ElementsAre("next", "closeSongBook"));
}

} // namespace

} // namespace virelle::test
