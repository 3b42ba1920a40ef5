/*
 * Drives the leaderboard helper over a stored record, cached player names and a game network that
 * may be null. Helpers made afresh on the same core show what was really stored, as opposed to
 * what one helper remembers. The fake network keeps lists of the names asked for, the providers
 * tried and the scores submitted, and the tests compare those lists. Dialogs are looked for after
 * settle().
 */
#include "online/gamenetwork/GameNetworkFunction.h"

#include "core/store/LocalStore.h"
#include "online/OnlineFixture.h"
#include "support/FakeGameNetwork.h"

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

struct GameNetworkFunctionTest : OnlineTest {
    // Without an argument the helper gets a null network, which is enough for the tests of the
    // local record.
    GameNetworkFunction make(GameNetwork* network = nullptr) {
        return GameNetworkFunction(core, ui.dialog, {.leaderboardId = "board", .network = network});
    }

    FakeGameNetwork network;
};

TEST_F(GameNetworkFunctionTest, TheLocalRecordKeepsTheBestOrWhatReachedTheBoard) {
    GameNetworkFunction helper = make();
    EXPECT_EQ(helper.getLocalRecord().highScore, 0);
    EXPECT_FALSE(helper.getLocalRecord().uploadDone);
    EXPECT_THAT(helper.getLeaderboardData({}).data, IsEmpty());
    helper.saveLocalRecord(10);
    helper.saveLocalRecord(5);
    EXPECT_EQ(make().getLocalRecord().highScore, 10);
    // The second argument says that the score reached the board. Such a score replaces the best
    // even when it is lower, here 5 over 10, whereas the plain save of 5 before it changed
    // nothing.
    helper.saveLocalRecord(5, true);
    const auto record = make().getLocalRecord();
    EXPECT_EQ(record.highScore, 5);
    EXPECT_TRUE(record.uploadDone);
}

TEST_F(GameNetworkFunctionTest, AnEditedRecordIsDeletedWithAWarning) {
    make().saveLocalRecord(10);
    Json envelope = Json::parse(readFile(platform.folders.documents / "record.dat").value());
    // Swaps the first "10" in the stored text for "99" and leaves the rest alone, so the contents
    // no longer agree with the protection written around them.
    ASSERT_TRUE(core.store.writeContent(
        toJsonText(envelope).replace(toJsonText(envelope).find("10"), 2, "99"), "record.dat"));
    EXPECT_EQ(make().getLocalRecord().highScore, 0);
    settle();
    EXPECT_TRUE(shows("You modified the HighScore, all your record will be deleted!"));
    // Once the record has been rejected, loading it again must not report tampering, or the
    // warning would come back.
    EXPECT_FALSE(core.store.loadData("record.dat", Protection::Protected).isTampered());
}

TEST_F(GameNetworkFunctionTest, WithoutAGameNetworkOnlyTheSimulatorSignsIn) {
    GameNetworkFunction helper = make();
    EXPECT_FALSE(helper.isAndroid());
    int signedIn = 0;
    helper.setup([&] { ++signedIn; });
    // With neither a network nor a simulator the callback is not run at all, so a caller can't
    // count on an answer.
    EXPECT_EQ(signedIn, 0);
    EXPECT_FALSE(helper.submitHighScore(
        10, [] { FAIL(); }, true));
    EXPECT_FALSE(helper.showLeaderboard());
}

TEST(GameNetworkFunction, InASimulatorWithoutAGameNetworkTheSignInAnswersAtOnce) {
    OnlineFixture simulator([](PlatformOptions& options) { options.system.isSimulator = true; });
    GameNetworkFunction helper(simulator.core, simulator.ui.dialog, {});
    int signedIn = 0;
    helper.setup([&] { ++signedIn; });
    EXPECT_EQ(signedIn, 1);
}

TEST_F(GameNetworkFunctionTest, TheBoardIsAskedOnceAMinuteAndNamesOnceADay) {
    // The platform clock counts milliseconds while the cache holds seconds. "old" is 172,800
    // seconds of age, past the day a name lasts, and "fresh" is 3,600, well within it.
    const std::int64_t now = platform.now / 1000;
    core.store.saveData({{"old", {{"name", "Old"}, {"time", now - 2 * 86'400}}},
                         {"fresh", {{"name", "Fresh"}, {"time", now - 3'600}}}},
                        "allPlayer.dat");
    GameNetworkFunction helper = make(&network);
    std::optional<GameNetworkFunction::Board> refreshed;
    helper.getLeaderboardData([&](const auto& board) { refreshed = board; });
    ASSERT_TRUE(refreshed.has_value());
    // One request carries both the expired name and the one never cached. "fresh" is left out, and
    // the board below still shows its cached name.
    EXPECT_THAT(network.asked, ElementsAre(ElementsAre("old", "new")));
    EXPECT_THAT(refreshed->data,
                ElementsAre(Field(&GameNetworkFunction::BoardEntry::name, "Name of old"),
                            Field(&GameNetworkFunction::BoardEntry::name, "Fresh"),
                            Field(&GameNetworkFunction::BoardEntry::name, "Name of new")));
    // Half a minute later the board is still within its minute, so the count of queries stays at
    // one.
    platform.now += 30'000;
    helper.getLeaderboardData({});
    EXPECT_EQ(network.queries.size(), 1u);
    EXPECT_EQ(make(&network).getLeaderboardData({}).data.size(), 3u) << "the cache is kept";
}

TEST_F(GameNetworkFunctionTest, AFailedStartTriesTheOtherProviderNextTime) {
    network.initError = "Service Disabled";
    GameNetworkFunction helper = make(&network);
    helper.setup([] { FAIL(); });
    settle();
    EXPECT_TRUE(shows("Please enable Google Play Service for using leader board"));
    network.initError.reset();
    int signedIn = 0;
    helper.setup([&] { ++signedIn; });
    EXPECT_EQ(signedIn, 1);
    // The failed first setup went to Google Play Games. The second call on the same helper moved
    // on to Game Center, so the choice of provider lives in the helper between calls.
    EXPECT_THAT(network.providers, ElementsAre(GameNetwork::Provider::GooglePlayGames,
                                               GameNetwork::Provider::GameCenter));
}

TEST_F(GameNetworkFunctionTest, AnUploadedLowerScoreReplacesTheBestNotYetRead) {
    make().saveLocalRecord(50);
    // The helper has not read the 50 on file when it submits, so this covers the case where the
    // upload comes before any read of the record.
    GameNetworkFunction helper = make(&network);
    int submitted = 0;
    // Signed out, it signs in first and sends once that is done.
    EXPECT_FALSE(helper.submitHighScore(
        20, [&] { ++submitted; }, true));
    EXPECT_EQ(submitted, 1);
    EXPECT_THAT(network.submitted, ElementsAre(20));
    // The uploaded 20 wins over the stored 50, by the same rule as a save marked as uploaded.
    EXPECT_EQ(make().getLocalRecord().highScore, 20);

    // The player is signed in by now, so it is the lost connection that stops this score, and its
    // callback must not run.
    network.reachable = false;
    EXPECT_FALSE(helper.submitHighScore(
        30, [] { FAIL(); }, false));
    settle();
    EXPECT_TRUE(shows("No intenet conection, please check and try again!"));
}

} // namespace
} // namespace virelle::test
