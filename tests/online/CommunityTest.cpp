/*
 * Checks how challenge standings, leaderboards and the top-hit list are fetched, filtered and
 * kept, using canned answers from the scripted server. A test sets an answer, calls the cloud and
 * runs settle to deliver it, then reads the shared online and cached state or the requests that
 * the server saw. Where a call is not followed by settle, that absence is part of the check.
 */
#include "core/settings/ApplicationSettings.h"
#include "core/songs/CachedLists.h"
#include "online/OnlineFixture.h"

namespace virelle::test {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr EpochMilliseconds day = 86'400'000;

struct CommunityTest : OnlineTest {
    void setChallenge(const std::string& className, EpochMilliseconds startTime) {
        serve("/parse/classes/" + className,
              {{"results", {{{"songId", "a.rmid"}, {"startTime", startTime}}}}});
    }

    void fetchChallenges() {
        int answers = 0;
        cloud.getNowChallengeHighScore(*this, [&] { ++answers; });
        settle();
        EXPECT_EQ(answers, 1);
    }

    // Integer division drops the time of day: 1.5 days, 129,600,000, becomes 86,400,000, the start
    // of that UTC day.
    const EpochMilliseconds today = platform.now / day * day;
    const ChallengeState& state = online.challenge;
    // The first row lacks a user and the second is null; the third survives although its score is
    // a text, so one record is expected.
    const Json rows = Json::parse(
        R"([{"scoreViolin": 90}, null, {"scoreViolin": "80", "user": {"objectId": "u"}}])");
};

TEST_F(CommunityTest, StandingsSkipBrokenRowsAndTheOwnScoreEndsWithItsChallenge) {
    signIn();
    setChallenge("ChallengeSong", today);
    answer("getChallengeRecord", rows);
    answer("getChallengeRecordByUser", {{"scoreViolin", 55}});
    fetchChallenges();
    ASSERT_THAT(state.nowChallengeHighScore.value().records, SizeIs(1));
    EXPECT_EQ(state.nowChallengeHighScore->records[0].user.uid, "u");
    EXPECT_EQ(core.settings.dailySongStartedTime, today);
    EXPECT_EQ(core.settings.remainDailySong.value().server, 12 * 60 * 60);

    answer("getChallengeRecordByUser", nullptr);
    fetchChallenges();
    EXPECT_EQ(state.myChallengeRecord, 55) << "a failed fetch changes nothing";
    // The server still answers null for the player's own score, so the old 55 goes because the
    // start time changed, not because a new score replaced it.
    setChallenge("ChallengeSong", today + day);
    fetchChallenges();
    EXPECT_EQ(state.myChallengeRecord, std::nullopt);
}

TEST_F(CommunityTest, TheLastChallengeIsFetchedOnlyWhileItsRewardWaits) {
    setChallenge("LastChallengeSong", today - day);
    answer("getChallengeRecord", rows);
    fetchChallenges();
    EXPECT_THAT(requestsTo("/parse/classes/LastChallengeSong"), IsEmpty());

    // Three states in turn: completed nine days ago belongs to another run of the song, completed
    // on the challenge's day but already rewarded leaves nothing waiting, and clearing
    // timeRewarded at last lets the fetch through.
    user.userData.completedDailySong["a.rmid"] = today - 9 * day;
    fetchChallenges();
    user.userData.completedDailySong["a.rmid"] = today - day;
    user.userData.timeRewarded = today - day;
    fetchChallenges();
    EXPECT_FALSE(state.lastChallengeHighScore);

    user.userData.timeRewarded.reset();
    fetchChallenges();
    EXPECT_EQ(state.lastChallengeHighScore.value().startTime, today - day);
}

TEST_F(CommunityTest, ALeaderboardRequestNamesCountryAndFriendsWhenThereAreAny) {
    answer("getLeaderboardData", {{"listGlobal", rows}, {"listCountry", Json::array()}});
    serve("/json/", {{"country_code", "DE"}});
    std::optional<LeaderboardData> board;
    cloud.getLeaderboardData("a.rmid", *this, [&](const auto& data) { board = data; });
    settle();
    signIn(Provider::Facebook);
    user.friendData["7"] = {};
    cloud.getLeaderboardData("a.rmid", *this, {});
    settle();

    EXPECT_EQ(Json(calls("getLeaderboardData")), Json::parse(R"([{"songId": "a.rmid"},
        {"songId": "a.rmid", "countryCode": "DE", "listUid": ["7", "42"]}])"));
    ASSERT_THAT(board.value().listGlobal.value(), SizeIs(1));
    EXPECT_FALSE(board->listFriend);
    board->listCountry->push_back({.scoreViolin = 3, .starViolin = 0.5, .me = true});
    EXPECT_EQ(LeaderboardData::fromJson(board->toJson()), board);
}

TEST_F(CommunityTest, ALeaderboardRequestWaitsForTheReportOfItsSongsScore) {
    server.on("/parse/functions/updateSongRecord", {.fault = LoopbackServer::Fault::Stall});
    signIn();
    cloud.updateSongRecord({.songId = "a.rmid", .score = 700});
    cloud.getLeaderboardData("a.rmid", *this, {});
    cloud.getLeaderboardData("b.rmid", *this, {});
    // One pump sends the request for b while the stalled report still holds back the one for a;
    // settle runs on until the report has failed and releases it.
    platform.network.pump();
    ASSERT_THAT(calls("getLeaderboardData"), SizeIs(1));
    EXPECT_EQ(calls("getLeaderboardData")[0]["songId"], "b.rmid");

    settle();
    EXPECT_THAT(calls("getLeaderboardData"), SizeIs(2)) << "a report that fails holds nothing up";
}

TEST_F(CommunityTest, ThirtyTopHitsAreKeptForTheNextStart) {
    answer("getTopHitSongList", std::vector<std::string>(45, "a.rmid"));
    cloud.getTopHitSonglist();
    settle();
    core.cachedLists.topHitList.clear();
    // No settle follows, so the thirty songs must come from the stored copy, not from a second
    // answer of 45.
    cloud.getTopHitSonglist();
    EXPECT_THAT(core.cachedLists.topHitList, SizeIs(30));
}

} // namespace
} // namespace virelle::test
