/*
 * Runs the account operations and the database client against a loopback server whose replies are
 * scripted by path, then checks the requests sent, the answers given and what stays stored. A test
 * scripts its replies, starts a call and lets settle() run the work to its end before it reads any
 * result. The sign-in links the parts: a stored refresh token is exchanged for an id token, and
 * database reads carry that id token until it runs out or is refused.
 */
#include "core/store/LocalStore.h"
#include "engine/io/Encoding.h"
#include "online/OnlineFixture.h"
#include "online/firebase/Auth.h"
#include "online/firebase/Database.h"
#include "plugins/cloud/IdentitySession.h"
#include "plugins/credentials/CredentialStore.h"
#include "support/Browser.h"

#include <atomic>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// The identity client and the account operations against a scripted server.
struct IdentityClientTest : OnlineTest {
    /// What a last run would have left of a sign-in.
    void rememberSignIn(const std::string& refreshToken) {
        core.store.saveData({{"localId", "u"}}, Auth::credentialsFile, Protection::Protected);
        plugins.credentials.save(Auth::refreshTokenName, refreshToken);
        // The id token "id" from this reply is what later requests, such as the account deletion,
        // send on.
        serve("/token/v1/token",
              {{"refresh_token", "renewed"}, {"user_id", "u"}, {"id_token", "id"}});
    }

    // Turns an operation with a callback into a plain call. The callback writes to a local by
    // reference, so the operation has to answer within settle(). Without an answer the check fails
    // and an error answer is returned, which lets the caller's own checks still run.
    AuthAnswer ask(const std::function<void(Auth::OnAnswer)>& call) {
        std::optional<AuthAnswer> answer;
        call([&](const AuthAnswer& given) { answer = given; });
        settle();
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(AuthAnswer{.isError = true});
    }

    AuthAnswer quickLogin() {
        return ask([this](auto onAnswer) { online.firebase.auth().quickLogin(*this, onAnswer); });
    }

    // Takes the newest request to the path. No request, or a body that is not JSON, gives a null
    // Json.
    Json bodyOf(const std::string& path) const {
        const auto requests = requestsTo(path);
        return requests.empty() ? Json() : parseJson(requests.back().body).value_or(Json());
    }
};

TEST_F(IdentityClientTest, TokensGoOutEscaped) {
    // Sent raw, the `&` would end the token after `b` and make `c` a parameter of its own, and the
    // `+` would read as a space.
    rememberSignIn("a+b&c=d/e");
    EXPECT_EQ(quickLogin().response, "logined");
    EXPECT_THAT(requestsTo("/token/v1/token").at(0).query,
                HasSubstr("refresh_token=a%2Bb%26c%3Dd%2Fe&key=api-key"));

    // The post body is a query string inside JSON, so its values need the same escaping; otherwise
    // this token would add a second providerId.
    online.firebase.auth().loginWithSocial("x&providerId=evil", "google.com", *this, {});
    settle();
    EXPECT_EQ(bodyOf("/identity/identitytoolkit/v3/relyingparty/verifyAssertion")["postBody"],
              "access_token=x%26providerId%3Devil&providerId=google.com");
}

TEST_F(IdentityClientTest, AQuickSignInNeedsBothTheFileAndTheStoredToken) {
    EXPECT_EQ(quickLogin().error, "please do a full login");
    EXPECT_TRUE(requestsTo("/token/v1/token").empty());
}

TEST_F(IdentityClientTest, SignOutAndDeletionAnswerWhenTheFileIsGone) {
    rememberSignIn("token");
    ASSERT_FALSE(quickLogin().isError);
    // The session is live by now, so the deletion has to find the account id and the id token
    // without the file.
    core.store.removeData(Auth::credentialsFile);
    serve("/database/_users/u.json", nullptr);
    serve("/identity/identitytoolkit/v3/relyingparty/deleteAccount", Json::object());
    const AuthAnswer deleted =
        ask([this](auto onAnswer) { online.firebase.auth().deleteAccount(*this, onAnswer); });
    EXPECT_EQ(deleted.response, "account removed and sign outed out");
    const Json sent = bodyOf("/identity/identitytoolkit/v3/relyingparty/deleteAccount");
    EXPECT_EQ(sent["localId"], "u");
    EXPECT_EQ(sent["idToken"], "id") << "the token says whose account goes";
    EXPECT_FALSE(plugins.credentials.load(Auth::refreshTokenName));

    // The deletion has ended the session. Signing out must still answer, with an error, or ask()
    // fails.
    const AuthAnswer again =
        ask([this](auto onAnswer) { online.firebase.auth().signOut(*this, onAnswer); });
    EXPECT_EQ(again.error, "you need to be logined in");
}

TEST_F(IdentityClientTest, TheDatabaseBearsTheLiveIdTokenAndRenewsItWhenItHasRunOut) {
    core.store.saveData({{"localId", "u"}}, Auth::credentialsFile, Protection::Protected);
    plugins.credentials.save(Auth::refreshTokenName, "refresh");
    // Counts the granted renewals only, as the refusing branch returns before the increment. It is
    // atomic because the handler may run on another thread than the test.
    std::atomic<int> renewals = 0;
    server.handle("/token/v1/token", [&](const auto&) -> LoopbackServer::Reply {
        if (renewals == 2)
            return {.status = 400, .body = R"({"error": {"message": "INVALID_REFRESH_TOKEN"}})"};
        const Json reply{{"refresh_token", "refresh"},
                         {"user_id", "u"},
                         {"id_token", "id" + std::to_string(++renewals)},
                         {"expires_in", "3600"}};
        return {.body = reply.dump()};
    });
    // The second token is taken back before its hour is up.
    server.handle("/database/",
                  [](const LoopbackServer::Request& request) -> LoopbackServer::Reply {
                      if (request.query.find("auth=id2") != std::string::npos)
                          return {.status = 401, .body = R"({"error": "Auth token is not valid"})"};
                      return {.body = "null"};
                  });
    // Both reads start before settle(), so they overlap and have to share one renewal.
    const auto readTwice = [this] {
        for (int i = 0; i < 2; ++i)
            online.firebase.database().getData(*DatabasePath::of({"ShareSong"}), *this, {});
        settle();
    };
    readTwice();
    ASSERT_FALSE(quickLogin().isError);
    readTwice();
    // Two hours in milliseconds, past the 3,600 seconds id1 was granted for. The next two reads
    // renew it to id2, get a 401, are refused a third token and are repeated unsigned: four
    // requests for two reads.
    platform.now += 2 * 3'600'000;
    readTwice();
    // The session is over, so these go out unsigned at once. The list below adds up as 2 + 2 + 4 +
    // 2 = 10 requests.
    readTwice();

    std::vector<std::string> auths;
    for (const auto& request : requestsTo("/database/ShareSong.json"))
        auths.push_back(queryValue(request.query, "auth"));
    EXPECT_THAT(auths, ElementsAre("", "", "id1", "id1", "id2", "id2", "", "", "", ""))
        << "one renewal serves both; a refused one is renewed, and without a renewal none is sent";
    EXPECT_EQ(renewals, 2);
    EXPECT_FALSE(plugins.identitySession.isActive()) << "a refused renewal ends the session";
}

TEST_F(IdentityClientTest, OnlyTheRefusalOfItsRefreshTokenEndsTheSession) {
    // Status 400 comes with two messages and just one of them ends the session, so the status
    // alone cannot decide. Some rows carry a plain string as their error, one has no body and one
    // gets no reply.
    const struct {
        LoopbackServer::Reply renewal;
        bool ends;
    } cases[] = {
        {{.status = 400, .body = R"({"error": {"code": 400, "message": "INVALID_REFRESH_TOKEN"}})"},
         true},
        {{.status = 400, .body = R"({"error": {"code": 400, "message": "API_KEY_INVALID"}})"},
         false},
        {{.status = 429, .body = R"({"error": "too many requests: try again later"})"}, false},
        {{.status = 403, .body = R"({"error": "unauthorized"})"}, false},
        {{.status = 503}, false},
        {{.fault = LoopbackServer::Fault::HangUp}, false},
    };
    for (const auto& [renewal, ends] : cases) {
        SCOPED_TRACE(std::to_string(renewal.status) + " " + renewal.body);
        // The first row ends the session, so each round signs in afresh. This also puts back the
        // granting reply that the previous round replaced, which is why the failing one is
        // installed after the login.
        rememberSignIn("refresh");
        ASSERT_FALSE(quickLogin().isError);
        server.on("/token/v1/token", renewal);
        // The id token has run out, so the next read renews it first.
        platform.now += 2 * 3'600'000;
        online.firebase.database().getData(*DatabasePath::of({"ShareSong"}), *this, {});
        settle();
        EXPECT_EQ(plugins.identitySession.isActive(), !ends);
        EXPECT_EQ(requestsTo("/database/ShareSong.json").back().query.find("auth="),
                  std::string::npos)
            << "without a renewal the read goes unsigned";
    }
}

TEST_F(IdentityClientTest, AFileComesBackOnlyUnderOnePlainName) {
    const Path folder = platform.folders.documents;
    const Path source = platform.root / "source";
    putFile(source / "a.mid", "MThd");
    const auto text = Auth::encodeFile("a.mid", source);
    // The text is the file's bytes in base64, an underscore, and the name with its dot turned into
    // an underscore.
    ASSERT_EQ(text, base64Encode("MThd") + "_a_mid");
    EXPECT_EQ(Auth::decodeFile(*text, folder), "a.mid");
    EXPECT_EQ(readFile(folder / "a.mid"), "MThd");
    EXPECT_EQ(Auth::encodeFile("missing.mid", folder), std::nullopt);

    const std::string bytes = base64Encode("x");
    // In this order: a path that leads out of the folder, an empty name, a name without an
    // extension, and bytes that are not base64.
    for (const std::string& bad : std::vector<std::string>{bytes + "_../../User_data", bytes + "__",
                                                           bytes + "_a", "not base64!_a_mid"}) {
        EXPECT_EQ(Auth::decodeFile(bad, folder), std::nullopt) << bad;
    }
    EXPECT_EQ(Auth::decodeFile(bytes + "_a_mid", folder / "no such folder"), std::nullopt);
}

TEST_F(IdentityClientTest, AFailedCodeExchangeShowsOneDialog) {
    std::atomic<int> tokenCalls = 0;
    // The first call hands out an access token and a server code, the second refuses, so the
    // failure comes after the browser step has succeeded.
    server.handle("/token", [&](const auto&) -> LoopbackServer::Reply {
        if (tokenCalls++ == 0)
            return {.body = R"({"access_token": "t", "server_code": "c"})"};
        return {.status = 400, .body = R"({"error": "invalid_grant"})"};
    });
    serve("/userinfo", {{"sub", "1"}, {"name", "Ann"}});
    online.firebase.loginGoogle({.loginCallback = {*this, [] { FAIL(); }}});
    settle();
    ASSERT_FALSE(platform.openedUrls.empty());
    platform.network.request({.url = redirectFrom(platform.openedUrls.back(), "code")}, *this, {});
    settle();
    EXPECT_EQ(tokenCalls, 2);
    const std::string error = core.getString(StringKey::NETWORK_REQUEST_ERROR);
    EXPECT_TRUE(shows(error));
    // One removal has to clear the error; a second dialog beneath would still show it.
    ui.dialog.removeDialog();
    settle();
    EXPECT_FALSE(shows(error));
    EXPECT_FALSE(ui.dialog.indicatorInFocus());
}

TEST_F(IdentityClientTest, TheAccountSyncEndsAfterTheLastRecordIsApplied) {
    user.userData.firebaseId = "me";
    user.userData.providerId = Provider::Google;
    serve("/database/Users/me.json", {{"recordList", {{"a_rmid", true}}}, {"displayName", "Ann"}});
    serve("/database/Records/a_rmid/me.json",
          {{"scoreViolin", 90}, {"starViolin", 3}, {"songId", "a.rmid"}});
    // Stays -1 if the callback never runs. The callback reads the score as it runs, so 90 shows
    // that the record was applied before the sync reported its end, not merely by the end of
    // settle().
    int bestWhenSynced = -1;
    online.firebase.getAllUserInfo(
        *this, [&] { bestWhenSynced = user.getSongScore("a.rmid", Instrument::Violin).score; });
    settle();
    EXPECT_EQ(bestWhenSynced, 90);
    EXPECT_EQ(stored().getSongScoreBySongId("a.rmid"), 90);
    EXPECT_EQ(user.userData.displayName, "Ann");
}

TEST_F(IdentityClientTest, ASongKeyNamesOneNode) {
    user.userData.firebaseId = "me";
    serve("/database/", nullptr);
    // The slash, the dots and the hash each become an underscore. A raw slash would split the key
    // into nested nodes.
    online.firebase.updateScore({.songId = "folder/a.b#c.rmid", .score = 80, .star = 2});
    settle();
    EXPECT_FALSE(requestsTo("/database/Records/folder_a_b_c_rmid/me/scoreViolin.json").empty());
    EXPECT_FALSE(requestsTo("/database/Records/folder_a_b_c_rmid/me.json").empty());
    EXPECT_EQ(bodyOf("/database/Users/me/recordList/folder_a_b_c_rmid.json"), true);
}

TEST(IdentitySignIn, InASimulatorTheFixtureAccountsSignIn) {
    // The option has to be set while the fixture is built, so this test makes its own app.
    OnlineFixture app([](PlatformOptions& options) { options.system.isSimulator = true; });
    UserData& record = app.user.userData;
    int signedIn = 0;
    app.online.firebase.loginGoogle({.loginCallback = {app, [&] { ++signedIn; }}});
    app.settle();
    EXPECT_EQ(signedIn, 1);
    EXPECT_EQ(record.providerId, Provider::Google);
    EXPECT_TRUE(record.googleId.has_value());
    EXPECT_TRUE(record.firebaseId.has_value());
    EXPECT_TRUE(app.platform.openedUrls.empty());

    app.online.firebase.signInAnonymous(app, [&] { ++signedIn; });
    app.settle();
    EXPECT_EQ(signedIn, 2);
    EXPECT_EQ(record.providerId, Provider::Anonymous);
    EXPECT_EQ(record.firebaseId, "AnonymousTester0000000000001");
    EXPECT_FALSE(app.ui.dialog.indicatorInFocus());
}

} // namespace
} // namespace virelle::test
