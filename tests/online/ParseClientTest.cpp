/*
 * Checks which address, keys and session the backend client sends with, and what makes it change
 * them. The tests script the server, trigger calls through `cloud`, `firebase` or the client
 * itself, and settle before looking at requests, settings and stored credentials. Two separate
 * states are at stake: the base address, which remote configuration or repeated failures may
 * change, and the session, which a refusal may end.
 */
#include "online/backend/ParseClient.h"

#include "core/settings/ApplicationSettings.h"
#include "online/OnlineFixture.h"
#include "online/backend/Session.h"

namespace virelle::test {
namespace {

using ParseClientTest = OnlineTest;
using ::testing::IsEmpty;
using ::testing::SizeIs;

TEST_F(ParseClientTest, SendsTheKeysAndThePlayersSessionAndNoBodyWithoutParameters) {
    // This call goes out before there is a session and the next one after start(), so the session
    // header is seen both absent and present.
    cloud.getTopHitSonglist();
    settle();
    online.parseClient.session().start("r:session");
    cloud.getNowChallengeHighScore();
    settle();

    const auto call = requestsTo("/parse/functions/getTopHitSongList").at(0);
    EXPECT_EQ(call.method, "POST");
    EXPECT_EQ(call.body, "");
    EXPECT_EQ(call.headers.at("content-type"), "application/json");
    EXPECT_EQ(call.headers.at("x-parse-application-id"), "app-id");
    EXPECT_EQ(call.headers.at("x-parse-rest-api-key"), "rest-key");
    EXPECT_FALSE(call.headers.contains("x-parse-session-token"));
    const auto read = requestsTo("/parse/classes/ChallengeSong").at(0);
    EXPECT_EQ(read.method, "GET");
    EXPECT_FALSE(read.headers.contains("content-type"));
    EXPECT_EQ(read.headers.at("x-parse-session-token"), "r:session");
    EXPECT_EQ(plugins.credentials.load(Session::credentialName), "r:session");
}

TEST(ParseClient, AdoptsAndSavesARemoteAddressOnlyWhenTheDeploymentNamesItAndItAnswers) {
    LoopbackServer other;
    // A status of 500 still counts as an answer: `hosted` replies with it and is adopted, whereas
    // the refusing address gives no reply at all.
    other.on("/", {.status = 500});
    LoopbackServer hosted;
    hosted.on("/", {.status = 500});
    // The keys and the sessions would go to whoever controls the remote configuration.
    const std::pair<std::string, bool> cases[] = {
        {other.url(), false}, {LoopbackServer::refusingUrl(), false}, {hosted.url(), true}};
    // The first candidate answers but is not named by the deployment, the second is named but does
    // not answer, and only the third meets both conditions.
    for (const auto& [candidate, isAdopted] : cases) {
        OnlineFixture app([&, candidate](PlatformOptions& options) {
            if (candidate != other.url())
                options.deployment.hostedBackend.url = candidate;
        });
        app.serve("/config", {{"parse_server_url", candidate}, {"play_last_mode", true}});
        app.online.firebase.getConfigDataFromRemoteConfig();
        app.settle();

        // Loading again makes the checks below see what was saved. The other setting in the same
        // configuration has to arrive even when the address is turned down.
        app.core.settings.loadSettings();
        EXPECT_EQ(app.online.parseClient.getBaseUrl() == candidate, isAdopted) << candidate;
        EXPECT_EQ(app.core.settings.parseServerUrl.has_value(), isAdopted);
        EXPECT_EQ(app.core.settings.playLastMode, true);
        // `hosted` outlives the rounds: it sees nothing in the first two and a single probe in the
        // last.
        EXPECT_THAT(hosted.requests(), SizeIs(isAdopted ? 1 : 0));
    }
    EXPECT_THAT(other.requests(), IsEmpty());
}

TEST_F(ParseClientTest, OnlyARefusedSessionSignsThePlayerOutAndEitherWayTheirProgressStays) {
    const struct {
        LoopbackServer::Reply reply;
        bool isRefusal;
    } cases[] = {
        {{.status = 400, .body = R"({"code": 209, "error": "Invalid session token"})"}, true},
        // The app's keys, a rule or a limit refuse this one request; the session still holds.
        {{.status = 403, .body = R"({"error": "unauthorized"})"}, false},
        {{.status = 401}, false},
        {{.status = 403, .body = R"({"code": 119, "error": "Permission denied"})"}, false},
        {{.status = 429, .body = R"({"code": 155, "error": "Too many requests"})"}, false},
        {{.status = 400, .body = R"({"code": 141, "error": "Not now"})"}, false},
        {{.status = 500}, false},
        {{.fault = LoopbackServer::Fault::HangUp}, false},
    };
    for (const auto& [reply, isRefusal] : cases) {
        SCOPED_TRACE(std::to_string(reply.status) + " " + reply.body);
        // The first round ends the session, so each round signs in anew. Experience is set back to
        // 200 as well, which makes 250 the expected total every time.
        signIn();
        user.userData.exp = 200;
        server.on("/parse/functions/updateUserExp", reply);
        cloud.updateExp(50);
        settle();
        // The status alone cannot decide: codes 209 and 141 both come with 400, yet only 209 signs
        // the player out.
        EXPECT_EQ(user.isSignedInUser(), !isRefusal);
        EXPECT_EQ(plugins.credentials.load(Session::credentialName).has_value(), !isRefusal);
        const User loaded = stored();
        EXPECT_EQ(loaded.getExp(), 250);
        EXPECT_EQ(loaded.getUid(), "me") << "the record waits for its player to sign in again";
        cloud.getTopHitSonglist();
        settle();
        // The server remembers the requests of earlier rounds, so only the newest one tells about
        // this reply.
        EXPECT_EQ(requestsTo("/parse/functions/getTopHitSongList")
                      .back()
                      .headers.contains("x-parse-session-token"),
                  !isRefusal);
    }

    // A refusal that was meant for an older session ends no other.
    server.on("/parse/functions/updateUserExp", cases[0].reply);
    signIn();
    cloud.updateExp(10);
    // The session is replaced between sending and reply, so the refusal that arrives belongs to
    // "r:me" and must leave "r:next" alone.
    online.parseClient.session().start("r:next");
    settle();
    EXPECT_TRUE(user.isSignedInUser());
    EXPECT_EQ(plugins.credentials.load(Session::credentialName), "r:next");
}

TEST_F(ParseClientTest, SavesARemoteAddressThatIsAlreadyCurrentWithoutProbing) {
    serve("/config", {{"parse_server_url", server.url("/parse/")}});
    online.firebase.getConfigDataFromRemoteConfig();
    settle();
    EXPECT_EQ(core.settings.parseServerUrl, server.url("/parse/"));
    EXPECT_THAT(calls("checkServerAlive"), IsEmpty());
}

TEST_F(ParseClientTest, FallsBackToTheDeploymentsAddressAtTheThirdFailure) {
    core.settings.parseServerUrl = server.url("/saved/");
    // init() starts a probe of the saved address, and the next call does not wait for it. calls()
    // looks under "/parse/", so that call went to the deployment's address.
    online.parseClient.init();
    cloud.getTopHitSonglist();
    settle();
    EXPECT_THAT(calls("getTopHitSongList"), SizeIs(1)) << "sent while the probe was under way";

    server.on("/saved/", {.fault = LoopbackServer::Fault::HangUp});
    for (int failure = 1; failure <= 3; ++failure) {
        // Checked before each failing call, so the saved address is seen to survive the first and
        // second failure and is given up only after the third.
        EXPECT_EQ(online.parseClient.getBaseUrl(), server.url("/saved/"));
        cloud.getTopHitSonglist();
        settle();
    }
    EXPECT_EQ(online.parseClient.getBaseUrl(), server.url("/parse/"));
}

TEST(ParseClient, SignsUpAtTheSavedAddressWithTheHostedServicesKeys) {
    LoopbackServer hosted;
    OnlineFixture app([&](PlatformOptions& options) {
        options.deployment.hostedBackend = {hosted.url(), "hosted-id"};
    });
    // The saved address equals the hosted one, so the sign-up must carry "hosted-id" and go to
    // "/users" directly below that address, without the "/parse" prefix.
    app.core.settings.parseServerUrl = hosted.url();
    app.online.parseClient.signUp({{"username", "u"}}, app, {});
    app.settle();
    const auto request = hosted.requests().at(0);
    EXPECT_EQ(request.path, "/users");
    EXPECT_EQ(request.headers.at("x-parse-application-id"), "hosted-id");
    EXPECT_FALSE(request.headers.contains("x-parse-master-key"));
}

} // namespace
} // namespace virelle::test
