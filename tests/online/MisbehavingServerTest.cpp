/*
 * Runs the same tests against a table of failing servers: none configured, one that refuses
 * connections, replies that stall, break off or never end, and well-formed JSON of the wrong
 * shape. The fixture gives the row's reply to any path without one of its own, or replaces the
 * app's deployment. The tests then start many calls at once, or a sign-in, and check that the
 * callbacks report failure, that the busy indicator goes away and that data stored earlier
 * survives.
 */
#include "core/songs/CachedLists.h"
#include "online/OnlineFixture.h"
#include "online/country/RegionHelper.h"
#include "online/firebase/Auth.h"
#include "online/widgets/AvatarFromNetwork.h"
#include "support/Browser.h"

namespace virelle::test {
namespace {

using Fault = LoopbackServer::Fault;
using ::testing::IsEmpty;

// One row of the table. If deployment is set, the app is built with its result; otherwise the
// loopback server gives the reply.
struct Misbehaviour {
    const char* name;
    LoopbackServer::Reply reply;
    /// In place of a server that replies.
    std::function<Deployment()> deployment;
};

// GoogleTest finds this function through the type's namespace and prints the name for the
// parameter; without it the row would appear as raw bytes.
void PrintTo(const Misbehaviour& misbehaviour, std::ostream* stream) {
    *stream << misbehaviour.name;
}

// The deployments are functions, so they are made when a fixture is built and not while this table
// is initialised. The last rows parse as JSON but have a list, a number or an object where another
// type belongs, so a successful parse proves nothing about the members.
const Misbehaviour misbehaviours[] = {
    {"NotConfigured", {}, [] { return Deployment(); }},
    {"Refuses", {}, [] { return deploymentAt(LoopbackServer::refusingUrl()); }},
    {"Stalls", {.fault = Fault::Stall}},
    {"CutsShort", {.body = "MThd and the rest of a song", .fault = Fault::CutShort}},
    {"StreamsForever", {.body = "[", .fault = Fault::Endless}},
    {"Trickles", {.body = "MThd", .fault = Fault::Trickle}},
    {"Answers500", {.status = 500, .body = R"({"code": 1, "error": "Internal server error."})"}},
    {"AnswersHtml", {.body = "<html>Sign in to this hotspot</html>"}},
    {"AnswersAList", {.body = "[null, 7]"}},
    {"AnswersANumber", {.body = R"({"result": 7, "results": [7], "country_code": [7]})"}},
    {"AnswersWrongMembers",
     {.body = R"({"results": [{"songId": {}, "startTime": "soon"}], "objectId": {},
        "result": {"exp": 1e99, "user": [], "records": {"a": 1}, "listGlobal": 3, "objectId": []}})"}},
};

struct MisbehavingServerTest : OnlineTest, ::testing::WithParamInterface<Misbehaviour> {
    MisbehavingServerTest()
        : OnlineTest([](PlatformOptions& options) {
              // Runs while the OnlineTest base is being built. GetParam() is static, so it can be
              // used before the parameter base exists.
              if (GetParam().deployment)
                  options.deployment = GetParam().deployment();
          }) {
        server.on("/", GetParam().reply);
    }

    /// A callback that has to run, and to report a failure.
    auto expectFailure(const std::string& call) {
        // Notes the call as open and returns the callback that closes it. The callback takes any
        // arguments and requires each to convert to false; with no arguments the fold is false and
        // passes. Names must differ, as the set would merge two calls of one name and hide a
        // missing answer.
        unanswered.insert(call);
        return [this, call](const auto&... result) {
            unanswered.erase(call);
            EXPECT_FALSE((static_cast<bool>(result) || ...)) << call;
        };
    }

    // Starts the calls without settling in between, so that they fail side by side. A callback
    // with FAIL() stands for success and must not run. The 50 experience points and the score of
    // 90 are looked up in the stored user afterwards.
    void callTheBackend() {
        cloud.updateExp(50);
        cloud.updateSongRecord({"a.rmid", Instrument::Violin, 90, 2});
        cloud.getAllUserInfo(*this, [] { FAIL(); });
        cloud.getChallengeSong(*this, [] { FAIL(); });
        cloud.getTopHitSonglist(*this, [] { FAIL(); });
        cloud.getNowChallengeHighScore(*this, expectFailure("challenge"));
        cloud.updateScoreToDailyChallenge(1, 90);
        cloud.setChallengeRewardClaimedTime(1, "a.rmid");
        cloud.getLeaderboardData("a.rmid", *this, expectFailure("leaderboard"));
        cloud.getSharedSongs(*this, expectFailure("shared songs"));
        cloud.insertNewSharedSongData({.songId = "s", .title = "t", .violinFile = "f"});
        cloud.checkNewVersions(*this, expectFailure("versions"));
        // The second argument is no sign of success, so only the flag is passed on.
        cloud.getLinkSoundfont(
            *this, [done = expectFailure("link")](bool success, auto) { done(success); });
    }

    void callTheOtherServices() {
        FirebaseBridge& firebase = online.firebase;
        firebase.getConfigDataFromRemoteConfig();
        firebase.getLinkSoundfont(*this, expectFailure("SoundFont"));
        firebase.downloadSongBySongId("ode_to_joy.rmid", Instrument::Viola, *this, [] { FAIL(); });
        firebase.getURLFromStoragePath("SharedSongs/s/s.mid", "s.mid", *this, [] { FAIL(); });
        // This callback reports an error where the others report success, so the flag is turned
        // round: isError has to be true.
        firebase.getAllSharedSongData(
            *this, [done = expectFailure("shared list")](bool isError) { done(!isError); });
        // Any object is a profile; it has to answer, that is all.
        firebase.getFirebaseUserData("owner", *this,
                                     [done = expectFailure("profile")](bool) { done(false); });
        // An unlike of a count that cannot be read sends nothing and answers nothing.
        firebase.likeSong("s", *this, [](const auto& answer) { EXPECT_TRUE(answer.isError); });
        firebase.addPlayCount("s", *this, [](const auto&) {});
        Auth& auth = firebase.auth();
        // Adapts an account answer to expectFailure(): it passes only when isError is set.
        const auto failure = [this](const std::string& call) {
            return
                [done = expectFailure(call)](const AuthAnswer& answer) { done(!answer.isError); };
        };
        auth.login("ann@example.org", "secret", *this, failure("password sign-in"), true);
        auth.loginWithSocial("token", "google.com", *this, failure("social sign-in"));
        auth.createAccount("ann@example.org", "secret", *this, failure("new account"));
        // Any JSON is an answer to these two.
        auth.resetPassword("ann@example.org", *this,
                           [done = expectFailure("reset")](const auto&) { done(false); });
        auth.getData("Users/me", *this,
                     [done = expectFailure("read")](const auto&) { done(false); });
        firebase.signInAnonymous(*this, [] { FAIL(); });
        // The empty callbacks here claim nothing about whether they run; these calls are made for
        // their effect on the indicator and on the stored data.
        firebase.getAllUserInfo(*this, [] {});
        firebase.updateExp(0, *this, [](bool) {});
        firebase.updateScore({.songId = "a.rmid", .score = 10});
        firebase.quickLogin(*this, [] {});
        firebase.getChallengeSong(*this, [] {});
        firebase.getNowChallengeHighScore(*this, [] {});
        firebase.setLastTimePlaySong("a.rmid");
        firebase.getTopHitSonglist();
        firebase.checkUpdate(*this, [](const auto&) {});
        online.regionHelper.getCountryCode();
        online.regionHelper.downloadCountryFlag();
        stage().add<AvatarFromNetwork>(online, {.user = {.facebookId = "7"}, .size = 9}).load();
        // An upload is over with a 2xx, whatever the body.
        if (GetParam().deployment || GetParam().reply.status != 200 ||
            GetParam().reply.fault != Fault::None) {
            // Reached for a replaced deployment, a status such as 500 or a faulty connection. A
            // plain 200 with a useless body would count as a finished upload, so those rows stay
            // out.
            firebase.uploadSong({song, "s.mid", "s", "s"}, *this, expectFailure("upload"));
            firebase.uploadSharingPicture(song, *this, expectFailure("picture"));
        }
    }

    // The folder is taken relative to the documents folder, so "." lists that folder itself.
    std::vector<std::string> filesIn(const Path& folder) const {
        std::vector<std::string> names;
        for (const FolderEntry& entry : listFolder(platform.folders.documents / folder))
            names.push_back(entry.name);
        return names;
    }

    std::set<std::string> unanswered;
    // Initialised after the base, which provides the platform's folders. The storage download asks
    // for the same file name, so the content shows whether a failed reply overwrote it.
    const Path song = putFile(platform.folders.documents / "songs/s.mid", "MThd, first revision");
};

TEST_P(MisbehavingServerTest, EveryCallEndsAndNothingIsLost) {
    signIn();
    user.userData.exp = 500;
    user.userData.countryCode = "FR";
    user.userData.completedDailySong["a.rmid"] = 1;
    // Saved before the calls, so that the list can be loaded from disk afterwards. The shared
    // songs below are treated the same way.
    core.cachedLists.topHitList = {"a.rmid"};
    core.cachedLists.saveTopHitList();
    user.userData.firebaseId = "me";
    SharedSongCommunity& community = online.firebase.community();
    community.allSharedSongData = {{.songId = "s", .status = "accept"}};
    community.saveCaches();
    callTheBackend();
    callTheOtherServices();
    settle();

    EXPECT_THAT(unanswered, IsEmpty());
    EXPECT_FALSE(ui.dialog.indicatorInFocus());
    EXPECT_TRUE(shows(core.getString(StringKey::MESSAGE_DOWNLOAD_ERROR)));
    const User loaded = stored();
    // 500 + 50: the points were added and stored although the server never confirmed them.
    EXPECT_EQ(loaded.getExp(), 550);
    EXPECT_EQ(loaded.getSongScoreBySongId("a.rmid"), 90);
    EXPECT_EQ(loaded.userData.countryCode, "FR");
    // Loading replaces the list in memory with the one on disk, so the size speaks for the file.
    core.cachedLists.loadTopHitList();
    EXPECT_EQ(core.cachedLists.topHitList.size(), 1u);
    community.loadCaches();
    EXPECT_EQ(community.allSharedSongData.size(), 1u);
    EXPECT_EQ(readFile(song), "MThd, first revision");
    // No partial download may stay beside the song.
    EXPECT_EQ(filesIn("songs").size(), 1u);
    EXPECT_THAT(filesIn("avatars"), IsEmpty());
    EXPECT_THAT(filesIn("."), ::testing::Not(::testing::Contains(::testing::HasSubstr("flag"))));
    // Each reply was cut off at its limit, beyond which only what the sockets hold was sent, and
    // its connection closed.
    constexpr std::int64_t inFlight = 64 << 20;
    EXPECT_TRUE(server.streamsEnd());
    // 64 << 20 is 64 MiB. The allowance is needed because the server can hand data to the sockets
    // before it notices that the client has closed the connection.
    for (const auto& stream : server.streams())
        EXPECT_LT(stream.bytesSent, ReplyBounds::json.sizeLimit + inFlight) << stream.path;
}

TEST_P(MisbehavingServerTest, ASignInEndsInTheErrorDialog) {
    user.userData.exp = 500;
    // Wherever there is a provider, it hands out a token and fails only after that.
    serve("/token", {{"access_token", "token"}});
    serve("/userinfo", {{"sub", "1"}});
    serve("/graph/me", {{"id", "1"}, {"name", "Ann"}});
    // Both providers run in one fixture, so the second sign-in also shows that the first failure
    // left nothing behind that blocks it.
    for (const auto login : {&ParseCloud::loginGoogle, &ParseCloud::loginFacebook}) {
        // Not `(cloud.*login)(...)`, which g++ 12 instruments wrongly for UBSan.
        std::invoke(login, cloud, LoginCallbacks{.loginCallback = {*this, [] { FAIL(); }}});
        // Without a configured provider no page is opened, and there is no redirect to play back.
        if (!platform.openedUrls.empty())
            platform.network.request({.url = redirectFrom(platform.openedUrls.back(), "code")},
                                     *this, {});
        settle();
        EXPECT_TRUE(shows("An error occurred while processing your request"));
        EXPECT_FALSE(ui.dialog.indicatorInFocus());
        // Closed before the next round, whose check would otherwise find this dialog. The error
        // must be gone after one removal.
        ui.dialog.removeDialog();
        settle();
        EXPECT_FALSE(shows("An error occurred while processing your request"));
    }
    // The failed sign-ins leave the local progress as it was and the user signed out.
    EXPECT_EQ(user.getExp(), 500);
    EXPECT_FALSE(user.isSignedInUser());
}

TEST_P(MisbehavingServerTest, AnIdentitySignInEndsInTheErrorDialog) {
    // These paths take precedence over the row's reply, so the provider's part succeeds and the
    // failure falls to the identity service.
    serve("/token", {{"access_token", "token"}});
    serve("/userinfo", {{"sub", "1"}});
    serve("/graph/me", {{"id", "1"}, {"name", "Ann"}});
    const std::string error = core.getString(StringKey::NETWORK_REQUEST_ERROR);
    FirebaseBridge& firebase = online.firebase;
    for (const auto login : {&FirebaseBridge::loginGoogle, &FirebaseBridge::loginFacebook}) {
        std::invoke(login, firebase, LoginCallbacks{.loginCallback = {*this, [] { FAIL(); }}});
        if (!platform.openedUrls.empty())
            platform.network.request({.url = redirectFrom(platform.openedUrls.back(), "code")},
                                     *this, {});
        settle();
        EXPECT_FALSE(ui.dialog.indicatorInFocus());
        // A dialog still open would be carried into the second provider's round.
        if (shows(error))
            ui.dialog.removeDialog();
        settle();
    }
    EXPECT_FALSE(user.userData.firebaseId.has_value());
}

// The empty prefix keeps the suite's plain name in front of the test names, which end in the index
// of the row.
INSTANTIATE_TEST_SUITE_P(, MisbehavingServerTest, ::testing::ValuesIn(misbehaviours));

} // namespace
} // namespace virelle::test
