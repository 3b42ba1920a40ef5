/*
 * Runs the client's shared-song and challenge calls against a local backend and checks both what
 * the client reports and what the database then holds. The fixture wires the app to that backend
 * and gives two routes to the same data: `at` goes straight to the database with the secret, while
 * `ask` and `like` go through the client and wait for its answer. Tests seed nodes through the
 * first route, act through the second, then read the nodes back. Requests finish only when the app
 * is settled, so results are looked at after `settle`, whether called directly or inside `ask`.
 */
#include "core/songs/CachedLists.h"
#include "online/OnlineFixture.h"
#include "online/community/ChallengeStandings.h"
#include "support/LocalBackend.h"

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;

/// The community's songs in the backend's own realtime database.
struct SharedSongDatabaseTest : ::testing::Test {
    static constexpr EpochMilliseconds date{1'790'000'000'000};

    /// The app's clock agrees with the server's, by which a play of a top hit is timed.
    SharedSongDatabaseTest() { app.platform.now = date; }

    /// Reads or writes the database as its operator would, with the secret.
    Json at(const std::string& path, const std::string& method = "GET", const Json& value = {}) {
        // The value is dropped for a GET. A node that does not exist reads as JSON null, which is
        // why tests compare missing nodes with nullptr.
        const HttpResponse response = backend.database(
            method, path, method == "GET" ? Json() : value, backend.databaseSecret());
        EXPECT_TRUE(response.isSuccess()) << path << ": " << response.body;
        return parseJson(response.body).value_or(Json());
    }

    /// Signs the player in as a guest of the identity service, and gives their database id.
    std::string signInToTheDatabase() {
        app.signIn();
        firebase.signInAnonymous(app, {});
        app.settle();
        return app.user.userData.firebaseId.value_or("");
    }

    // Answer cannot be deduced from a lambda, so callers name it. The callback writes to a local
    // variable, so the answer has to arrive during `settle`.
    template <typename Answer>
    Answer ask(const std::function<void(std::function<void(const Answer&)>)>& call) {
        std::optional<Answer> answer;
        call([&](const Answer& given) { answer = given; });
        app.settle();
        // A fatal assertion cannot be used in a function that returns a value, so a missing answer
        // is recorded here and a default one is returned.
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(Answer{});
    }

    // A like is a toggle: the same call on a song the player already likes takes the like back.
    SharedSongCommunity::LikeAnswer like(const std::string& songId) {
        return ask<SharedSongCommunity::LikeAnswer>(
            [&](auto onAnswer) { firebase.likeSong(songId, app, onAnswer); });
    }

    // The order of these members matters. The options of `app` read `backend`, so it has to be
    // built first and destroyed last, and the two references below point into `app`.
    LocalBackend backend{date};
    OnlineFixture app{
        [this](PlatformOptions& options) { options.deployment = backend.deployment(); }};
    FirebaseBridge& firebase = app.online.firebase;
    SharedSongCommunity& community = firebase.community();
};

TEST_F(SharedSongDatabaseTest, LikesAndPlaysCountOnTheServer) {
    // Only s1 is accepted; s2 is still waiting and has to be missing from the list read below.
    at("ShareSong", "PUT",
       {{"s1", {{"songId", "s1"}, {"title", "Mine"}, {"uid", "owner"}, {"status", "accept"}}},
        {"s2", {{"songId", "s2"}, {"status", "waiting"}}}});
    at("Users/owner", "PUT", {{"displayName", "Ann"}, {"email", "ann@example.org"}, {"exp", 9}});
    const std::string me = signInToTheDatabase();
    ASSERT_FALSE(me.empty());

    // Starts as true so that a callback that never runs fails the test too.
    bool failed = true;
    firebase.getAllSharedSongData(app, [&](bool isError) { failed = isError; });
    firebase.getFirebaseUserData("owner", app, [](bool isError) { EXPECT_FALSE(isError); });
    app.settle();
    EXPECT_FALSE(failed);
    EXPECT_THAT(community.allSharedSongData, ElementsAre(Field(&SharedSongRecord::title, "Mine")));
    EXPECT_EQ(community.firebaseUsers.value().at("owner").displayName, "Ann");
    community.firebaseUsers.reset();
    community.loadCaches();
    EXPECT_EQ(community.allSharedSongData.size(), 1u) << "the list is kept at once";

    const auto liked = like("s1");
    EXPECT_TRUE(liked.isLiked);
    EXPECT_EQ(liked.likeCount, 1);
    EXPECT_EQ(at("ShareSong/s1/likeCount"), 1);
    EXPECT_EQ(at("Users/" + me + "/likeSongs/s1"), true);
    const auto unliked = like("s1");
    EXPECT_FALSE(unliked.isLiked);
    EXPECT_EQ(unliked.likeCount, 0);
    // Removing the only mark removes its parent as well, since the database keeps no empty nodes.
    EXPECT_EQ(at("ShareSong/s1/userLike"), nullptr);

    // A mark whose count was lost takes the count no lower than none.
    at("ShareSong/s1/userLike/" + me, "PUT", true);
    // The player's mark makes this call an unlike, and the count of 0 stays at 0 instead of going
    // to -1.
    EXPECT_EQ(like("s1").likeCount, 0);
    EXPECT_EQ(at("ShareSong/s1/likeCount"), 0);

    // The song starts without a playCount, so the first play gives 1 and the second 2.
    for (const int expected : {1, 2}) {
        const auto played = ask<SharedSongCommunity::PlayAnswer>(
            [&](auto onAnswer) { firebase.addPlayCount("s1", app, onAnswer); });
        EXPECT_EQ(played.playCount, expected);
        EXPECT_FALSE(played.isError);
    }
    EXPECT_EQ(at("ShareSong/s1/playCount"), 2);
}

TEST_F(SharedSongDatabaseTest, AnExpiredIdTokenIsRenewedBeforeTheNextRequest) {
    at("ShareSong/s1", "PUT", {{"songId", "s1"}, {"status", "accept"}});
    const std::string me = signInToTheDatabase();
    backend.expireIdTokens(me);
    app.platform.now += 2 * 3'600'000;
    const auto liked = like("s1");
    EXPECT_FALSE(liked.isError);
    EXPECT_EQ(at("ShareSong/s1/userLike/" + me), true);

    // A renewal that fails leaves the requests without a token: a read works, a write fails.
    backend.revokeTokens(me);
    // Two more hours put the renewed token out of date as well, and this time the renewal is
    // refused.
    app.platform.now += 2 * 3'600'000;
    bool failed = true;
    firebase.getAllSharedSongData(app, [&](bool isError) { failed = isError; });
    // No `settle` stands between the two requests; the one inside `like` finishes both.
    like("s1");
    EXPECT_FALSE(failed);
    EXPECT_EQ(community.allSharedSongData.size(), 1u);
    EXPECT_EQ(at("ShareSong/s1/userLike/" + me), true) << "the unlike was refused";
}

TEST_F(SharedSongDatabaseTest, TheDatabaseNamesTheHighQualitySoundFont) {
    std::optional<std::string> link;
    firebase.getLinkSoundfont(app, [&](const auto& url) { link = url; });
    app.settle();
    ASSERT_TRUE(link.has_value());
    EXPECT_TRUE(link->ends_with("/soundfonts/HQSoundfont.sf2")) << *link;
}

TEST_F(SharedSongDatabaseTest, AnIdThatIsNoKeyNamesNoOtherNode) {
    at("ShareSong/s1", "PUT", {{"likeCount", 5}, {"status", "accept"}});
    app.signIn();
    app.user.userData.firebaseId = "me";
    // Put into a request path unchecked, these would reach a child node, end the path early and
    // start a query, name the whole list, or be cut off at the fragment sign.
    for (const std::string id : {"s1/likeCount", "s1.json?x=", "", "s#1"}) {
        EXPECT_TRUE(like(id).isError) << id;
        firebase.getFirebaseUserData(id, app, [](bool isError) { EXPECT_TRUE(isError); });
    }
    app.settle();
    EXPECT_EQ(at("ShareSong/s1/likeCount"), 5);

    // Without the database's id of the player, a like sends nothing and answers nothing.
    app.user.userData.firebaseId.reset();
    // Called directly because `ask` would report the missing answer as a failure, while here an
    // answer is the failure.
    firebase.likeSong("s1", app, [](const auto&) { FAIL(); });
    app.settle();
    EXPECT_EQ(at("ShareSong/s1/userLike"), nullptr);
}

TEST_F(SharedSongDatabaseTest, TopHitsChallengeAndVersionsComeFromTheDatabase) {
    signInToTheDatabase();
    const EpochMilliseconds now = app.platform.now;
    const std::string old = std::to_string(now - 2 * 86'400'000);
    at("TopHitSongs", "PUT",
       {{"a_rmid", {{"lastTime", 5}, {"1", true}, {"2", true}}},
        {"b_rmid", {{"lastTime", 7}, {"3", true}}},
        {"c_rmid", {{"lastTime", 1}, {old, true}}}});
    // A key may not contain a dot, so c.rmid is stored as c_rmid. The play two days old is dropped
    // and the new one is written under its own time.
    firebase.setLastTimePlaySong("c.rmid");
    app.settle();
    const Json played = at("TopHitSongs/c_rmid");
    EXPECT_EQ(played, Json({{"lastTime", now}, {std::to_string(now), true}})) << "a day is kept";
    firebase.getTopHitSonglist();
    app.settle();
    // a_rmid leads with two plays although its lastTime of 5 is below the 7 of b_rmid. The other
    // two have one play each, and the newer lastTime of c_rmid does not move it ahead.
    EXPECT_THAT(app.core.cachedLists.topHitList, ElementsAre("a_rmid", "b_rmid", "c_rmid"));

    const EpochMilliseconds start = now - 3'600'000;
    at("ChallengeSong", "PUT", {{"songId", "ode_to_joy.rmid"}, {"updatedAt", start}});
    // Results are filed under the challenge's updatedAt, so both have to use the same `start`.
    at("DailyChallengeResult/" + std::to_string(start), "PUT",
       {{"p1", {{"scoreViolin", 50}}}, {"p2", {{"scoreViolin", 80}}}});
    at("Users", "PUT",
       {{"p1", {{"displayName", "Ann"}, {"email", "ann@example.org"}}},
        {"p2", {{"displayName", "Bo"}}}});
    // From here the player counts as p1, whose score of 50 becomes their own record; the 80 of p2
    // ranks first.
    app.user.userData.firebaseId = "p1";
    int answers = 0;
    firebase.getNowChallengeHighScore(app, [&] { ++answers; });
    app.settle();
    EXPECT_EQ(answers, 1);
    const auto& standings = app.online.challenge.nowChallengeHighScore;
    ASSERT_TRUE(standings.has_value());
    ASSERT_EQ(standings->records.size(), 2u);
    EXPECT_EQ(standings->records[0].user.displayName, "Bo");
    EXPECT_EQ(standings->records[1].scoreViolin, 50);
    EXPECT_EQ(app.online.challenge.myChallengeRecord, 50);

    at("Versions", "PUT",
       {{"5", {{"versionCode", 5}}}, {"3", {{"versionCode", 3}}}, {"1", {{"versionCode", 1}}}});
    std::vector<std::string> versions;
    firebase.checkUpdate(app, [&](const auto& list) {
        for (const VersionEntry& entry : list)
            versions.push_back(entry.versionCode);
    });
    app.settle();
    // Version 1 is left out, and the rest come in ascending order.
    EXPECT_THAT(versions, ElementsAre("3", "5"));
}

} // namespace
} // namespace virelle::test
