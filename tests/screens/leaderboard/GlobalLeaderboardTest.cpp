/*
 * Drives the global leaderboard overlay against the scripted backend and checks its lists, rank
 * titles, cache and behaviour when left early. Most tests set the server's answer, open the
 * overlay, let it settle and read the texts on screen; the tests on requests still underway use
 * openAtOnce() and closeAtOnce() instead. An answer ends up both on screen and in a cache kept per
 * song, so a test that opens a song again can meet what an earlier opening stored.
 */
#include "BoardFixture.h"
#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/graphics/Snapshot.h"
#include "engine/scene/SceneAdapter.h"
#include "online/account/User.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"
#include "screens/community/leaderboard/SongLeaderboard.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <future>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class GlobalLeaderboardTest : public BoardTest {
protected:
    void scrollToTheEnd() {
        const Size screen = look().size;
        const double x = screen.width - 150;
        // Each stroke covers most of the screen's height in 60ms, and the 2s after it let the list
        // glide on before the next touch would stop it. A longer list may need more strokes.
        for (int fling = 0; fling < 6; ++fling) {
            drag({x, screen.height - 20}, {x, 130}, 60ms);
            wait(2s);
        }
    }

    Color colorBehind(const std::string& name) const {
        const Bounds box = boxOf(name);
        // Samples 20 units to the right of the name, at half its height, to hit the row's
        // background and not a letter.
        return Snapshot::ofScreen().colorAt({box.right + 20, box.center().y});
    }

    // Leaves out the slide and does not wait, so the request is still underway when the caller
    // goes on.
    static void openAtOnce(const std::string& song = songId) {
        runtime().dispatch([song] {
            scenes().openOverlay(sceneNames::globalLeaderboard,
                                 {.params = LeaderboardParams{song}});
        });
    }

    void closeAtOnce() {
        runtime().dispatch([] { scenes().closeOverlay(); });
        wait(settleTime);
    }
};

TEST_F(GlobalLeaderboardTest, WaitsTheFirstTimeAndShowsTheCacheAtOnceLater) {
    startOnline();
    // 1985 lies between the two rivals' 1990 and 1980, which makes the player second.
    setBest(1985);
    serve({.listCountry = rivals(2), .listGlobal = rivals(3)});
    beginOpening();
    EXPECT_EQ(topPopup(), "ActivityIndicator");
    wait(settleTime);
    EXPECT_EQ(topPopup(), "");
    EXPECT_TRUE(sees("Ode to Joy"));
    EXPECT_THAT(textsStarting("RANK"), ElementsAre("RANK #2"));
    EXPECT_NE(colorBehind("Me"), Color::rgb(255, 210, 136));
    back();
    EXPECT_FALSE(look().overlay);

    // With no rivals in the country list the player moves up to first. The title changes after the
    // wait, while the cached board spares the user the indicator.
    serve({.listCountry = LeaderboardList(), .listGlobal = rivals(3)});
    beginOpening();
    EXPECT_EQ(topPopup(), "");
    wait(settleTime);
    EXPECT_THAT(textsStarting("RANK"), ElementsAre("RANK #1"));
    tap("btn_back.png");
    EXPECT_FALSE(look().overlay);

    // A stalled request brings no board, so the rows and the rank seen now come from the cache,
    // which must hold the second answer and not the first.
    stall(boardPath);
    open();
    EXPECT_TRUE(sees("Me"));
    EXPECT_THAT(textsStarting("RANK"), ElementsAre("RANK #1"));
}

TEST_F(GlobalLeaderboardTest, TapsAndSwipesChangeTheListAndTheRankTitle) {
    startOnline();
    signInAsAnn(Provider::Facebook);
    // The non-ASCII first letter checks that the title's capitals work beyond plain English
    // letters.
    user().userData.countryName = "Österreich";
    serve({.listCountry = annAt(2, 2), .listGlobal = annAt(4, 4)});
    open();
    EXPECT_THAT(textsStarting("RANK"), ElementsAre("RANK #2 IN ÖSTERREICH"));
    EXPECT_EQ(colorBehind("Ann"), Color::rgb(255, 210, 136));
    EXPECT_EQ(look().all("ic_medal.png").size(), 2U);

    drag({1200, 600}, {800, 600});
    wait(settleTime);
    // The swipe to the left leads from the country list, where Ann is second, to the global one,
    // where she is fourth behind three rivals.
    EXPECT_THAT(textsStarting("RANK"), ElementsAre("RANK #4"));
    EXPECT_THAT(textsStarting("Player"), ElementsAre("Player 1", "Player 2", "Player 3"));

    tap("FRIENDS");
    EXPECT_THAT(textsStarting("RANK"), IsEmpty());
    EXPECT_FALSE(sees("leaf.png"));
    tap("INVITE FRIENDS");
    const auto opened = log("openUrl");
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_THAT(opened[0].url, HasSubstr("apprequests"));
}

TEST_F(GlobalLeaderboardTest, RanksFromOneHundredOnReadNinetyNinePlus) {
    struct Case {
        int rivals;
        const char* title;
        std::size_t rowsBeyond99;
    };
    startOnline();
    // The player has no best score and comes after all rivals. With 98 rivals that is rank 99;
    // with 99 it is rank 100, one row of "99+"; with 100, the last rival and the player both read
    // "99+".
    for (const Case& board : {Case{0, "RANK #1", 0}, Case{98, "RANK #99", 0},
                              Case{99, "RANK #99+", 1}, Case{100, "RANK #99+", 2}}) {
        SCOPED_TRACE(board.rivals);
        serve({.listCountry = rivals(board.rivals), .listGlobal = rivals(1)});
        open();
        scrollToTheEnd();
        EXPECT_TRUE(sees("Me"));
        EXPECT_THAT(textsStarting("RANK"), ElementsAre(board.title));
        EXPECT_EQ(sees("99"), board.rivals > 0);
        EXPECT_EQ(look().all("99+").size(), board.rowsBeyond99);
        back();
    }
}

TEST_F(GlobalLeaderboardTest, AnyNameStaysOnOneLineClearOfTheScore) {
    const std::string names[] = {"Wolfgang Amadeus " + std::string(5000, 'W'),
                                 "عبد الرحمن بن محمد بن خلدون الحضرمي الإشبيلي",
                                 "東京都の小さなヴァイオリン弾きの山田花子です",
                                 "One\nTwo\nThree\nFour\nFive\nSix\nSeven\nEight"};
    LeaderboardList list = rivals(4);
    for (std::size_t row = 0; row < list.size(); ++row)
        list[row].user.displayName = names[row];

    for (const ScreenInfo& screen : {ScreenInfo::phone(), ScreenInfo::tablet()}) {
        startOnline({.screen = screen});
        serve({.listCountry = list, .listGlobal = list});
        open();
        for (const LeaderboardRecord& record : list) {
            // The prefix is three bytes, not three letters: one Japanese character, or one and a
            // half Arabic letters. That still works because starts_with() compares bytes too.
            const std::string shown = textsStarting(record.user.displayName.substr(0, 3)).at(0);
            const Bounds score = boxOf(std::to_string(record.scoreViolin));
            EXPECT_THAT(shown, EndsWith("..."));
            EXPECT_LT(boxOf(shown).right, score.left);
            // Less than twice the height of the one-line score means that the name has not
            // wrapped, even where it contains line breaks.
            EXPECT_LT(boxOf(shown).height(), 2 * score.height());
        }
    }
}

TEST_F(GlobalLeaderboardTest, AFailedFetchEmptiesTheListsAndKeepsTheCache) {
    startOnline();
    serve({.listCountry = rivals(2), .listGlobal = rivals(2)});
    open();
    back();

    server.on(boardPath, {.fault = LoopbackServer::Fault::HangUp});
    open();
    EXPECT_THAT(textsStarting("Player"), IsEmpty());
    EXPECT_THAT(textsStarting("RANK"), IsEmpty());
    EXPECT_EQ(topPopup(), "");
    // The cached list has three entries for two rivals because the player's own row is stored with
    // them.
    EXPECT_EQ(loadCachedLeaderboard(services(), songId).listCountry.value().size(), 3U);
}

TEST_F(GlobalLeaderboardTest, OfflineItShowsTheLocalBestAndCanBeLeft) {
    start();
    setBest(1234);
    open();
    EXPECT_TRUE(sees("1234"));
    back();
    EXPECT_FALSE(look().overlay);
}

TEST_F(GlobalLeaderboardTest, TheBackKeyClosesItAtAnyMomentOfItsSlide) {
    startOnline();
    serve({.listCountry = rivals(2), .listGlobal = rivals(2)});
    // This first visit fills the cache, so no indicator covers the overlay in the rounds below.
    open();
    back();
    // The delays of 0 to 400ms in steps of 100 take in the start, the middle and the end of the
    // 300ms slide, and a moment after it. The second back key follows closely on the first, when
    // the overlay may still be closing.
    for (Milliseconds delay = 0ms; delay <= 400ms; delay += 100ms) {
        beginOpening();
        wait(delay);
        back(50ms);
        back(1s);
        EXPECT_THAT(look().objects, IsEmpty()) << delay.count();
    }
}

TEST_F(GlobalLeaderboardTest, TheCupStandsBesideItsTitleInTheTabletsLargerColumn) {
    startOnline({.screen = ScreenInfo::tablet()});
    serve({.listCountry = LeaderboardList(), .listGlobal = LeaderboardList()});
    open();
    const Bounds cup = boxOf("leader_cup.png");
    // The gap is 6/20 of the cup's height, so a cup 100 high stands 30 from the title.
    EXPECT_NEAR(boxOf("RANK #1").left - cup.right, cup.height() * 6 / 20, 1);
}

TEST_F(GlobalLeaderboardTest, LeavingDuringTheRequestFreesTheScreenAndDropsTheAnswer) {
    startOnline();
    // Requests make way only while time passes, so the answer comes after the overlay has gone.
    serve({.listCountry = rivals(2), .listGlobal = rivals(2)});
    openAtOnce();
    // Without the indicator here the request would already be over, and the rest of the test would
    // prove nothing.
    ASSERT_EQ(topPopup(), "ActivityIndicator");
    closeAtOnce();
    EXPECT_EQ(topPopup(), "");
    EXPECT_EQ(loadCachedLeaderboard(services(), songId), LeaderboardData());

    openAtOnce();
    ASSERT_EQ(topPopup(), "ActivityIndicator");
    quit();
}

TEST_F(GlobalLeaderboardTest, ALateAnswerStaysWithTheSongThatAskedForIt) {
    constexpr char otherSong[] = "twinkle_twinkle.rmid";
    startOnline();
    std::promise<void> release;
    // The handler keeps a shared_future because, unlike a plain future, it can be copied along
    // with the lambda.
    server.handle(boardPath, [released = release.get_future().share()](const auto& request) {
        const bool isFirst = Json::parse(request.body).value("songId", "") == songId;
        if (isFirst)
            released.wait_for(10s);
        // The 10s limit above keeps the server from waiting forever if the test never releases it.
        LeaderboardList list = rivals(1);
        list[0].user.displayName = isFirst ? "Ode fan" : "Twinkle fan";
        const LeaderboardData board{.listCountry = list, .listGlobal = list};
        return LoopbackServer::Reply{.body = Json{{"result", board.toJson()}}.dump()};
    });

    openAtOnce();
    closeAtOnce();
    openAtOnce(otherSong);
    // The first song's answer is let go only now, with the other song's overlay open, so it has
    // every chance to land in the wrong list.
    release.set_value();
    wait(settleTime);
    EXPECT_TRUE(sees("Twinkle fan"));
    EXPECT_FALSE(sees("Ode fan"));
    EXPECT_EQ(topPopup(), "");
    // The abandoned answer must not reach the cache either, not even under its own song.
    EXPECT_EQ(loadCachedLeaderboard(services(), songId), LeaderboardData());
    EXPECT_EQ(
        loadCachedLeaderboard(services(), otherSong).listGlobal.value().at(0).user.displayName,
        "Twinkle fan");
}

} // namespace
} // namespace virelle::test
