/*
 * Runs the sign-in against a scripted Parse server and checks what reaches the server, the stored
 * record, the credential storage and the listeners. A test usually prepares the replies, starts a
 * login, and lets settle() finish the work before it looks. The requests received are then
 * compared with the simulator's debug identities, and the record is read back through stored(), so
 * that data held only in memory does not pass. The cases cover a new player, a returning one, a
 * record left behind without a session, refused replies and the records of friends.
 */
#include "engine/io/Encoding.h"
#include "online/OnlineFixture.h"
#include "online/account/FriendRecords.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Session.h"
#include "online/simulator/DebugData.h"
#include "plugins/push/PushNotifications.h"
#include "support/Frames.h"

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

/// In a simulator the providers answer at once, which leaves the backend's side to look at.
struct SignInTest : OnlineTest {
    SignInTest()
        : OnlineTest([](PlatformOptions& options) { options.system.isSimulator = true; }) {}

    // Names the callbacks in the order they ran, so a test can check both which were called and
    // their sequence.
    std::vector<std::string> heard;
    const LoginCallbacks callbacks{{*this, [this] { heard.push_back("login"); }},
                                   {*this, [this] { heard.push_back("info"); }}};
    const Json fixtures = parseDebugData(0);
    // The player's username is the MD5 of the Google id in hexadecimal. It is computed here from
    // the same fixture the login uses, so the two agree for whatever id the fixture holds.
    const std::string username = md5Hex(fixtures["googleUser"]["googleId"].get<std::string>());
};

TEST_F(SignInTest, ANewPlayerIsSignedUpAndReplacesTheRecord) {
    // These two values separate what belongs to the account from what belongs to the device: the
    // experience must be gone after the sign-up, while the violin score must still be there.
    user.userData.exp = 300;
    user.playedSongs["a.rmid"].violin = {10, 1};
    server.on("/parse/users",
              {.status = 201, .body = R"({"objectId": "new", "sessionToken": "r:new"})"});
    cloud.loginGoogle(callbacks);
    // The indicator has to show as soon as the login is started, so this is checked before
    // settle() lets the requests finish.
    EXPECT_TRUE(ui.dialog.indicatorInFocus());
    settle();

    const Json signUp = Json::parse(requestsTo("/parse/users").at(0).body);
    const Json& account = fixtures["googleUser"];
    EXPECT_EQ(signUp.at("authData")["google"]["id"], account["googleId"]);
    EXPECT_FALSE(signUp.contains("password"));
    EXPECT_EQ(signUp.at("username"), username);
    EXPECT_EQ(plugins.credentials.load(Session::credentialName), "r:new");
    // The whole record is compared rather than single fields, because a leftover such as the 300
    // points of experience would show up here as an extra key.
    EXPECT_EQ(stored().userData.toJson(), (Json{{"uid", "new"},
                                                {"providerId", "google.com"},
                                                {"googleId", account["googleId"]},
                                                {"displayName", account["displayName"]},
                                                {"photoUrl", account["photoUrl"]},
                                                {"username", username},
                                                {"userLang", "en"}}));
    EXPECT_TRUE(user.hasViolinScore("a.rmid"));
    // A new player hears of the login alone; a returning one also gets "info", as the next test
    // shows.
    EXPECT_THAT(heard, ElementsAre("login"));
    EXPECT_EQ(plugins.push.tags().at("uid"), "new");
    EXPECT_FALSE(ui.dialog.indicatorInFocus());
}

TEST_F(SignInTest, AReturningPlayerIsRewrittenOnlyAsFarAsNeeded) {
    // The user in this reply has no fields, so the information arrives without bringing any
    // experience with it.
    answer("getAllUserInfo", {{"user", Json::object()}});
    // Plays a sign-in where the server already knows the player under the given username and
    // display name. Whether a rewrite follows depends on how these differ from the fixture's
    // values.
    const auto signInAs = [&](const std::string& storedUsername, const Json& storedName) {
        serve("/parse/users", {{"objectId", "old"},
                               {"username", storedUsername},
                               {"displayName", storedName},
                               {"sessionToken", "r:old"}});
        cloud.loginGoogle(callbacks);
        settle();
    };
    const Json name = fixtures["googleUser"]["displayName"];
    // Both values match the fixture, so this first sign-in must cause no rewrite. It is also the
    // one whose callbacks are checked, before the later calls add to the list.
    signInAs(username, name);
    EXPECT_THAT(heard, ElementsAre("login", "info"));
    EXPECT_THAT(calls("updateUserExp"), IsEmpty());
    signInAs(username, "Former name");
    signInAs("former username", name);

    // Three sign-ins lead to two rewrites. A differing display name sends that one field, while a
    // differing username sends a fuller body. The order of the two entries follows the order of
    // the calls above.
    const auto rewrites = requestsTo("/parse/classes/_User/old");
    ASSERT_THAT(rewrites, SizeIs(2));
    EXPECT_EQ(Json::parse(rewrites[0].body), (Json{{"displayName", name}}));
    const Json full = Json::parse(rewrites[1].body);
    EXPECT_EQ(full.at("username"), username);
    EXPECT_FALSE(full.contains("password"));
    EXPECT_FALSE(full.contains("authData"));
    for (const auto& rewrite : rewrites)
        EXPECT_EQ(rewrite.headers.at("x-parse-session-token"), "r:old");
}

TEST_F(SignInTest, TheRecordsOwnAccountKeepsWhatWasEarnedWithoutASessionAndAnotherDoesNot) {
    // The device holds 200 points and the server 150. For the account "me" the missing 50 are
    // added and both end at 200; for "other" nothing is sent and both end at 150.
    const struct {
        std::string account;
        int localTotal;
        int serverTotal;
    } cases[] = {{"me", 200, 200}, {"other", 150, 150}};
    int total = 0;
    for (const auto& [account, localTotal, serverTotal] : cases) {
        SCOPED_TRACE(account);
        total = 150;
        // The handler adds the amount to the total instead of replacing it. Sending the full 200
        // instead of the difference would therefore give 350 and fail the check below.
        server.handle("/parse/functions/updateUserExp", [&total](const auto& request) {
            total += Json::parse(request.body).at("amount").template get<int>();
            return LoopbackServer::Reply{.body = Json{{"result", {{"exp", total}}}}.dump()};
        });
        server.handle("/parse/functions/getAllUserInfo", [&total](const auto&) {
            return LoopbackServer::Reply{.body =
                                             Json{{"result", {{"user", {{"exp", total}}}}}}.dump()};
        });
        serve("/parse/users",
              {{"objectId", account}, {"username", username}, {"sessionToken", "r:new"}});
        // The session went with the last run; what was played since stayed on the device.
        user.userData = {{.uid = "me", .providerId = Provider::Google, .googleId = "42"}};
        user.userData.exp = 200;
        // A completed daily song belongs to the account like the experience does, so it must
        // disappear when somebody else signs in.
        user.userData.completedDailySong["a.rmid"] = 7;
        // The record still names an account here, yet without a session it does not count as
        // signed in.
        EXPECT_FALSE(user.isSignedInUser());

        cloud.loginGoogle(callbacks);
        settle();
        EXPECT_TRUE(user.isSignedInUser());
        EXPECT_EQ(stored().getExp(), localTotal);
        EXPECT_EQ(total, serverTotal);
        EXPECT_EQ(user.userData.completedDailySong.contains("a.rmid"), account == "me");
        // The next case expects to begin signed out, so the session of this one has to end first.
        online.parseClient.session().refuse("r:new");
    }
}

TEST_F(SignInTest, ARefusedSignInShowsTheErrorAndChangesNothing) {
    user.userData.exp = 300;
    // The replies fail in different ways: an error status, a success without a session token, and
    // a complete body under status 202. The last shows that the body alone is not enough to sign
    // somebody in.
    const LoopbackServer::Reply refusals[] = {
        {.status = 400, .body = R"({"code": 101})"},
        {.status = 201, .body = R"({"objectId": "new"})"},
        {.status = 202, .body = R"({"objectId": "new", "sessionToken": "r:new"})"}};
    for (const auto& refusal : refusals) {
        server.on("/parse/users", refusal);
        cloud.loginGoogle(callbacks);
        settle();
        EXPECT_TRUE(shows("An error occurred while processing your request")) << refusal.body;
        // The error popup has to be closed and given a second of frames before the next refusal,
        // or the next check could find the popup of this one.
        ui.showPopup.handleBackKey();
        runFrames(1s);
        EXPECT_FALSE(ui.dialog.indicatorInFocus());
        EXPECT_FALSE(user.isSignedInUser());
    }
    // Checked after the loop, so none of the refusals may have touched the experience or left a
    // credential behind.
    EXPECT_EQ(user.getExp(), 300);
    EXPECT_EQ(plugins.credentials.load(Session::credentialName), std::nullopt);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(SignInTest, FriendsRecordsAreRankedAndOutliveAFailedRefresh) {
    signIn(Provider::Facebook);
    // The score is given as text here and as a number in the Google test below; both forms have to
    // be read.
    answer("getSongRecordByFederatedId", {{{"songId", "ode_to_joy.rmid"}, {"scoreCello", "70"}}});
    // The first start is answered and the second gets status 500, set at the end of the first
    // pass. The seven records and the player's eighth place must then come from what was kept.
    for (int start = 1; start <= 2; ++start) {
        cloud.quickLogin();
        settle();
        EXPECT_EQ(stored().getFriendsRecord("ode_to_joy.rmid").size(), 7u) << "start " << start;
        EXPECT_EQ(user.userRank.at("ode_to_joy.rmid").myRank, 8);
        server.on("/parse/functions/getSongRecordByFederatedId", {.status = 500});
    }
    EXPECT_EQ(user.userData.displayName, fixtures["facebookUser"]["displayName"]);
    // This Facebook login takes the profile from the fixture and does not ask the backend for the
    // player's information.
    EXPECT_THAT(calls("getAllUserInfo"), IsEmpty());
}

TEST_F(SignInTest, GoogleFriendsAreKeptUnderTheirPlayerIds) {
    answer("getSongRecordByFederatedId", Json::array({{{"songId", "a.rmid"}, {"scoreCello", 9}}}));
    // The friends are refreshed directly, without a login, so the query and the stored rows result
    // from this one call.
    FriendRecords friends({core, ui.dialog, online.parseClient, user, online.challenge},
                          online.facebook);
    friends.refreshGoogleFriends({{"77", "Bo"}});
    settle();
    // The friend is looked up by the Google id handed in, and the id is passed on as text.
    EXPECT_EQ(calls("getSongRecordByFederatedId").at(0)["user"]["$inQuery"]["where"],
              (Json{{"googleId", "77"}}));
    // The whole profile is compared, so a row that picked up a uid, a provider or another id would
    // fail.
    EXPECT_EQ(stored().getFriendsRecord("a.rmid").at(0).user,
              (UserProfile{.googleId = "77", .displayName = "Bo"}));
}

TEST(DebugData, CarriesTheExperienceAndTheTimeOfItsLoading) {
    // The two numbers differ, so the checks would notice if the experience and the loading time
    // were exchanged.
    const Json data = identityDebugData(25, 1000);
    EXPECT_EQ(data["anonymousUser"]["exp"], 25);
    EXPECT_EQ(data["challengeSong"]["updatedAt"], 1000);
    EXPECT_THAT(data["fakeResponseGetUserInfo"]["users"][0]["providerUserInfo"], SizeIs(2));
}

} // namespace
} // namespace virelle::test
