/*
 * Runs the backend as real processes and checks that refusals, crashes and restarts leave it
 * answering with its keys and data intact. The first tests write raw HTTP over one connection to
 * see whether a refusal ends it and whether the server still answers afterwards. The restart tests
 * send SIGKILL to the server or the database, poll until the backend is back, and compare what was
 * stored before with what is read after. The last fixture does the same beneath a running app that
 * has signed in through its popup. Process numbers are asked for just before a kill, since a
 * restart changes them.
 */
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/net/Url.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Session.h"
#include "online/firebase/SharedSongCommunity.h"
#include "online/widgets/PopupLogin.h"
#include "support/LocalBackend.h"
#include "support/ScreenTest.h"
#include "support/SourceTree.h"
#include "support/Wire.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <regex>
#include <thread>

namespace virelle::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// In milliseconds since 1970: 1,790,000,000,000 / 86,400,000 is 20717 whole days and 51,200,000 ms
// more, so this date lies at 14:13:20 UTC, well away from midnight.
constexpr EpochMilliseconds date{1'790'000'000'000};
constexpr EpochMilliseconds day = 86'400'000;

/// The `Connection` header of an answer, in lower case.
std::string connectionOf(const Answer& answer) {
    // The lookup needs the name in lower case. An answer without the header gives "", which
    // matches neither "close" nor "keep-alive", so a missing header fails the checks that use
    // this.
    const auto connection = answer.headers.find("connection");
    std::string value = connection == answer.headers.end() ? "" : connection->second;
    std::ranges::transform(value, value.begin(), ::tolower);
    return value;
}

/// The path of an address, as its origin's server sees it: "/storage/".
std::string pathOf(const std::string& url) {
    return std::regex_replace(url, std::regex("^https?://[^/]+"), "");
}

/// A JSON text nested that deep: [[[...]]].
std::string nested(int depth) {
    // The brackets balance, so the text is valid JSON and its depth is the one thing to refuse.
    // The depth must not be negative, as the cast would turn it into a huge length.
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

// GoogleTest makes a new fixture for each test, so each starts with its own backend and no
// players.
struct BackendUptimeTest : ::testing::Test {
    /// A whole request, of the app's keys and the session if any, which keeps its connection.
    std::string request(const std::string& method, const std::string& url,
                        const std::string& body = "", const std::string& session = "",
                        const NameValuePairs& headers = {}) {
        const Deployment::Backend& keys = backend.deployment().backend;
        // The request names no Connection header. HTTP/1.1 keeps a connection open by default, so
        // a "close" in the answer is the server's own decision.
        std::string text = method + " " + pathOf(url) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                           "X-Parse-Application-Id: " + keys.applicationId + "\r\n" +
                           "X-Parse-REST-API-Key: " + keys.restKey + "\r\n" +
                           "Content-Type: application/json\r\n";
        if (!session.empty())
            text += "X-Parse-Session-Token: " + session + "\r\n";
        // A length given by the caller replaces the computed one, which lets a test promise more
        // bytes than it sends. The name must be spelled exactly "Content-Length", or the request
        // would carry two lengths.
        bool isLengthStated = false;
        for (const auto& [name, value] : headers) {
            text += name + ": " + value + "\r\n";
            isLengthStated = isLengthStated || name == "Content-Length";
        }
        if (!isLengthStated)
            text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        // The empty line ends the headers. The body follows with nothing after it, so two requests
        // can be joined into one text.
        return text + "\r\n" + body;
    }

    std::string parseUrl(const std::string& path) {
        // Plain joining: the deployment's address has to end with a slash, and the path must not
        // start with one.
        return backend.deployment().backend.url + path;
    }

    /// Whether the backend answers an unrelated request at all.
    bool answers() {
        return backend.requestAs("", "POST", "functions/checkServerAlive", Json::object()).status ==
               200;
    }

    // The case of a body that never comes waits at most 5 s for its 408, so the server's own limit
    // has to run out well before that.
    LocalBackend backend{date, "DE", {{"bodySeconds", 1}}};
};

// Sends a request that is refused for its depth together with a second one on the same connection.
// The second is either malformed in the same way or a valid change of Ann's name, so both a crash
// and a wrongly handled request would show.
TEST_F(BackendUptimeTest, ARequestBehindARefusalOnItsConnectionIsNeitherHandledNorFatal) {
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const std::string tooDeep = nested(100);
    const struct {
        std::string method, path, body;
    } behind[] = {
        {"POST", "users", tooDeep},
        {"POST", "batch", tooDeep},
        {"POST", "classes/_User", tooDeep},
        {"POST", "functions/checkServerAlive", tooDeep},
        {"PUT", "users/" + ann.uid, R"({"displayName":"Behind"})"},
        {"PUT", "classes/_User/" + ann.uid, R"({"displayName":"Behind"})"},
    };
    // A new connection for each case, because the refusal is expected to end the one it came on.
    for (const auto& [method, path, body] : behind) {
        SCOPED_TRACE(method + " " + path);
        Wire wire(portOf(backend.deployment().backend.url));
        // Both requests go out in one text, so the second is already on its way when the first is
        // refused. The answer read here belongs to the first.
        const Answer refusal =
            wire.exchange(request("POST", parseUrl("functions/checkServerAlive"), tooDeep) +
                              request(method, parseUrl(path), body, ann.session),
                          5s);
        // Status 0 stands for no answer at all, which would make the checks below pointless.
        ASSERT_NE(refusal.status, 0) << "an answer";
        EXPECT_EQ(refusal.status, 400);
        EXPECT_EQ(connectionOf(refusal), "close");
        EXPECT_THAT(refusal.body, HasSubstr("nested too deeply"));
        // Sends nothing more and listens for a second answer. Status 0 here is the wanted result:
        // the request behind the refusal got none.
        EXPECT_EQ(wire.exchange({}, 5s).status, 0) << "the connection ends with the refusal";
        EXPECT_TRUE(wire.closes());
        // Checked after each case, so that a server brought down by one of them is blamed on the
        // right one.
        ASSERT_TRUE(answers());
    }
    // Either PUT, if handled, would have left "Behind" as the name.
    const Json user = backend.request("GET", "users/" + ann.uid, nullptr);
    EXPECT_EQ(user.value("displayName", ""), "Ann") << "nothing behind a refusal is done";
}

// The header and the real behaviour have to agree: after "close" the connection must end, and
// after "keep-alive" it must carry another request. A connection kept open with part of a body
// outstanding would take those bytes for the start of the next request.
TEST_F(BackendUptimeTest, AnAnswerSaysWhetherItsConnectionGoesOn) {
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const std::string storage = backend.deployment().storage.url;
    const std::string picture = storage + "SharedPictures/" + ann.uid + "/rank.png";
    // Six bytes in all. Where a case states a length of 100000, 99,994 bytes never arrive, so the
    // refusal has to come without waiting for them.
    const std::string partOfAPicture = "\x89PNG\r\n";
    // The first five cases end the connection. Four of them state more bytes than they send; the
    // body too deep is sent whole, all 66 bytes of it, and still ends the connection. The last
    // three are complete requests, and the connection goes on even where the answer is an error.
    const struct {
        std::string name, request;
        int status;
        bool goesOn;
    } cases[] = {
        {"a body too deep", request("POST", parseUrl("functions/checkServerAlive"), nested(33)),
         400, false},
        {"a length too long",
         request("POST", parseUrl("functions/checkServerAlive"), "", "",
                 {{"Content-Length", std::to_string(2 * 1024 * 1024)}}),
         413, false},
        {"a body that does not come",
         request("POST", parseUrl("functions/checkServerAlive"), "{", "",
                 {{"Content-Length", "100"}}),
         408, false},
        {"storage's refusal before the body",
         request("PUT", picture, partOfAPicture, "", {{"Content-Length", "100000"}}), 401, false},
        {"storage's refusal of a wrong key before the body",
         request("PUT", storage + "Songs/a.rmid", partOfAPicture, "",
                 {{"Content-Length", "100000"}, {"X-Parse-Master-Key", "wrong"}}),
         401, false},
        {"a whole request", request("POST", parseUrl("functions/checkServerAlive"), "{}"), 200,
         true},
        {"a Parse error of a whole request",
         request("PUT", parseUrl("users/" + ann.uid), R"({"displayName":"a\u0000b"})", ann.session),
         400, true},
        {"a refusal of storage of a whole body",
         request("PUT", picture, partOfAPicture, ann.session), 400, true},
    };
    for (const auto& [name, sent, status, goesOn] : cases) {
        SCOPED_TRACE(name);
        // The Parse requests go to the storage's port too: both services are reached at one
        // origin, so one connection serves all the cases.
        Wire wire(portOf(storage));
        const Answer first = wire.exchange(sent, 5s);
        ASSERT_NE(first.status, 0) << "an answer";
        EXPECT_EQ(first.status, status) << first.body;
        EXPECT_EQ(connectionOf(first), goesOn ? "keep-alive" : "close");
        if (goesOn) {
            // A second request on the same connection proves more than the header does: leftover
            // bytes of the first body would spoil this answer.
            const Answer next =
                wire.exchange(request("POST", parseUrl("functions/checkServerAlive"), "{}"), 5s);
            ASSERT_NE(next.status, 0) << "the connection goes on";
            EXPECT_EQ(next.status, 200);
        } else {
            EXPECT_TRUE(wire.closes());
        }
    }
}

// Tries three values that look like Parse types but cannot be encoded, in five fields, through
// both addresses of a user and through a sign-up. Each has to end in a 400, with the server still
// running.
TEST_F(BackendUptimeTest, AValueWithoutAnEncodingInAUserIsARefusal) {
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const Json noDate{{"__type", "Date"}, {"iso", "x"}};
    const Json unsavedFile{{"__type", "File"}, {"name", "a"}};
    // A date that is no date, a file without an address, and the same bad date hidden inside an
    // array in an object, which a check of the top level alone would miss.
    const Json values[] = {noDate, unsavedFile, {{"deeper", Json::array({noDate})}}};
    const std::string fields[] = {"username", "displayName", "photoUrl", "facebookId", "notAField"};
    // Gives each of the 15 sign-ups its own name, Bo1 to Bo15, so that a refusal cannot come from
    // a name already taken.
    int signUps = 0;
    for (const Json& value : values) {
        for (const std::string& field : fields) {
            SCOPED_TRACE(field + " = " + value.dump());
            const Json change{{field, value}};
            for (const std::string& user : {"users/" + ann.uid, "classes/_User/" + ann.uid}) {
                const HttpResponse changed = backend.requestAs(ann.session, "PUT", user, change);
                EXPECT_EQ(changed.status, 400) << changed.body;
                // A body that is not JSON becomes null, which contains nothing, so it fails this
                // check instead of throwing.
                EXPECT_TRUE(parseJson(changed.body).value_or(Json()).contains("code"));
            }
            const HttpResponse signedUp = backend.signUp("Bo" + std::to_string(++signUps), change);
            EXPECT_EQ(signedUp.status, 400) << signedUp.body;
            ASSERT_TRUE(answers());
        }
    }
    const Json user = backend.request("GET", "users/" + ann.uid, nullptr);
    EXPECT_EQ(user.value("displayName", ""), "Ann");
    EXPECT_FALSE(user.contains("notAField"));
    // The one user left is Ann; a sign-up that was refused but stored anyway would raise the
    // count.
    EXPECT_EQ(backend.request("GET", "classes/_User", nullptr)["results"].size(), 1u)
        << "no sign-up made an account";
}

// Stores something in each service, moves the server's date, then kills the server twice and
// checks everything again. The second round shows that a server which was itself started by a
// restart is also brought back.
TEST(BackendRestartTest, AServerThatEndsIsBackWithinSecondsWithTheSameKeysAndData) {
    ::testing::internal::CaptureStderr();
    // Declared outside the block so that the output is taken after the backend has ended and
    // written its last lines.
    std::string log;
    {
        // Its log is the test's, from the start.
        LocalBackend backend(date);
        const LocalBackend::Player ann = backend.addPlayer("Ann");
        ASSERT_EQ(backend
                      .upload(ann.session, "SharedPictures/" + ann.uid + "/a.png",
                              LocalBackend::picture())
                      .status,
                  201);
        ASSERT_EQ(
            backend.database("PUT", "Users/" + ann.uid + "/name", "Ann", backend.databaseSecret())
                .status,
            200);
        // An id token made at the start, which lapses an hour later.
        const LocalBackend::IdentityAccount guest = backend.addIdentityAccount();
        // Tells where the server's date stands: the guest's token gives 200 at the start date and
        // 401 a day later. A restart that fell back to the start date would make the token valid
        // again and give 200.
        const auto guestWrites = [&] {
            return backend
                .database("PUT", "Users/" + guest.localId + "/name", "Guest", guest.idToken)
                .status;
        };
        ASSERT_EQ(guestWrites(), 200);
        // The date takes effect at some moment during the call, so both ends of the call are noted
        // and later give the widest and narrowest time that can have passed.
        const auto setFrom = Clock::now();
        backend.setDate(date + day);
        const auto setUntil = Clock::now();
        ASSERT_EQ(guestWrites(), 401);

        for (int crash = 0; crash < 2; ++crash) {
            SCOPED_TRACE(crash);
            // Asked for anew in each round, as the process of the round before is gone.
            const int server = backend.serverProcess();
            ASSERT_GT(server, 0);
            ASSERT_EQ(kill(server, SIGKILL), 0);
            const auto killed = Clock::now();
            int status = 0;
            // A few seconds, with room for a busy machine.
            while (Clock::now() - killed < 15s &&
                   (status = backend
                                 .requestAs(ann.session, "POST", "functions/checkServerAlive",
                                            Json::object())
                                 .status) != 200)
                std::this_thread::sleep_for(100ms);
            ASSERT_EQ(status, 200) << "the server is back";
            EXPECT_NE(backend.serverProcess(), server);

            // The server's date runs on from where it was set, whatever the restart took.
            const auto askedFrom = Clock::now();
            const EpochMilliseconds serverDate = backend.serverDate();
            const auto askedUntil = Clock::now();
            const auto sinceSet = [](auto from, auto until) {
                return std::chrono::duration_cast<std::chrono::milliseconds>(until - from).count();
            };
            // If setting took from 100 to 104 ms and asking from 3000 to 3010 ms on the steady
            // clock, the date must have run between 3000 - 104 - 50 = 2846 and 3010 - 100 + 50 =
            // 2960 ms. The second round still measures from the first setting, so time lost in
            // either restart would show.
            const EpochMilliseconds ran = serverDate - (date + day);
            EXPECT_GE(ran, sinceSet(setUntil, askedFrom) - 50);
            EXPECT_LE(ran, sinceSet(setFrom, askedUntil) + 50);

            // The app's keys and session, the operator's keys, and everything stored.
            EXPECT_EQ(guestWrites(), 401) << "the server's date where it was";
            EXPECT_EQ(backend.callAs(ann.session, "getAllUserInfo",
                                     {{"uid", ann.uid}})["user"]["displayName"],
                      "Ann");
            EXPECT_EQ(backend.request("GET", "users/" + ann.uid, nullptr).value("displayName", ""),
                      "Ann");
            EXPECT_EQ(backend.databaseValue("Users/" + ann.uid + "/name"), "Ann");
            const std::string storage = backend.deployment().storage.url;
            EXPECT_EQ(backend
                          .fetch({.url = storage + "SharedPictures/" + ann.uid + "/a.png",
                                  .bounds = ReplyBounds::picture})
                          .body,
                      LocalBackend::picture());
        }
    }
    // Capturing ends here, once the backend is destroyed.
    log = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr("the server ended (SIGKILL)"));
}

/// The value of an answer's header, or "" without one.
std::string headerOf(const HttpResponse& response, const std::string& name) {
    // Compares names exactly and takes the first match, so callers give the name in the spelling
    // the response holds.
    for (const auto& [key, value] : response.headers) {
        if (key == name)
            return value;
    }
    return "";
}

// Kills the database and sends seven requests at once while it is away. Each must get a 503 in the
// error form of its own service, with a time to retry, and the same requests must succeed once the
// database is back.
TEST(BackendHealingTest, WhileItsDatabaseStartsAgainEachServiceAsksForPatienceThenAllIsThere) {
    // The day turns while the database is away, as the first request of a day turns it.
    const EpochMilliseconds midnight = (date / day + 1) * day;
    ::testing::internal::CaptureStderr();
    {
        // Starts one minute before midnight. With the date above, that midnight is 20718 *
        // 86,400,000 = 1,790,035,200,000.
        LocalBackend backend(midnight - 60'000);
        const LocalBackend::Player ann = backend.addPlayer("Ann");
        const LocalBackend::IdentityAccount guest = backend.addIdentityAccount();
        ASSERT_EQ(
            backend.database("PUT", "Users/" + guest.localId + "/name", "Guest", guest.idToken)
                .status,
            200);
        const Deployment& deployment = backend.deployment();
        const Deployment::Backend& keys = deployment.backend;
        const NameValuePairs appKeys = {{"X-Parse-Application-Id", keys.applicationId},
                                        {"X-Parse-REST-API-Key", keys.restKey},
                                        {"Content-Type", "application/json"}};
        NameValuePairs asAnn = appKeys;
        asAnn.emplace_back("X-Parse-Session-Token", ann.session);
        const std::string identity =
            joinUrl(deployment.identity.url, "identitytoolkit/v3/relyingparty/getAccountInfo");
        // How a service words its errors: parse has a numeric code beside an error text, identity
        // has an error object with the code inside, and plain has just an error text.
        enum class Form { parse, identity, plain };
        const struct {
            std::string name;
            HttpRequest request;
            Form form;
        } cases[] = {
            {"a query of a class",
             {.url = keys.url + "classes/ChallengeSong", .headers = appKeys},
             Form::parse},
            {"a player's cloud function",
             {.method = "POST",
              .url = keys.url + "functions/getAllUserInfo",
              .headers = asAnn,
              .body = toJsonText({{"uid", ann.uid}})},
             Form::parse},
            {"a player's change of their own user",
             {.method = "PUT",
              .url = keys.url + "users/" + ann.uid,
              .headers = asAnn,
              .body = R"({"displayName":"Ann"})"},
             Form::parse},
            {"a player's picture",
             {.method = "PUT",
              .url = deployment.storage.url + "SharedPictures/" + ann.uid + "/b.png",
              .headers = {{"X-Parse-Session-Token", ann.session}},
              .body = LocalBackend::picture()},
             Form::plain},
            {"a read of the database",
             {.url = deployment.database.url + "Users/" + guest.localId + ".json"},
             Form::plain},
            {"a player's write to the database",
             {.method = "PUT",
              .url = withQuery(deployment.database.url + "Users/" + guest.localId + "/name.json",
                               {{"auth", guest.idToken}}),
              .body = R"("Guest")"},
             Form::plain},
            {"an account of the identity service",
             {.method = "POST",
              .url = withQuery(identity, {{"key", deployment.identity.apiKey}}),
              .headers = {{"Content-Type", "application/json"}},
              .body = toJsonText({{"idToken", guest.idToken}})},
             Form::identity},
        };
        // Kept in the order of the cases, so that one index finds the case, its answer during the
        // outage and its answer afterwards.
        std::vector<HttpRequest> requests;
        for (const auto& each : cases)
            requests.push_back(each.request);

        // Moved before the kill, so the new day's first requests meet a missing database. Just 61
        // s have passed since the start, so the guest's token, good for an hour, still holds.
        backend.setDate(midnight + 1000);
        const int postmaster = backend.databaseProcess();
        ASSERT_GT(postmaster, 0);
        ASSERT_EQ(kill(postmaster, SIGKILL), 0);
        // Its connections end with it at once.
        std::this_thread::sleep_for(20ms);
        // Sent together, because the database may return at any moment and requests sent one by
        // one could miss the gap.
        const std::vector<HttpResponse> meanwhile = backend.fetchAll(requests);
        ASSERT_TRUE(backend.isWholeWithin(15s)) << "the database is back";
        EXPECT_NE(backend.databaseProcess(), postmaster);
        const std::vector<HttpResponse> after = backend.fetchAll(requests);
        for (std::size_t at = 0; at < requests.size(); ++at) {
            SCOPED_TRACE(cases[at].name);
            const HttpResponse& answer = meanwhile[at];
            EXPECT_EQ(answer.status, 503) << answer.body;
            // A whole number of seconds from 1 up. A missing header gives "", which does not
            // match, and neither does "0".
            EXPECT_THAT(headerOf(answer, "retry-after"), ::testing::MatchesRegex("[1-9][0-9]*"));
            const Json body = parseJson(answer.body).value_or(Json());
            if (cases[at].form == Form::parse) {
                EXPECT_TRUE(body.value("code", Json()).is_number_integer()) << answer.body;
                EXPECT_TRUE(body.value("error", Json()).is_string()) << answer.body;
            } else if (cases[at].form == Form::identity) {
                // Here the error is an object, and its code repeats the HTTP status.
                EXPECT_EQ(body.value("error", Json()).value("code", 0), 503) << answer.body;
            } else {
                EXPECT_TRUE(body.value("error", Json()).is_string()) << answer.body;
            }
            EXPECT_TRUE(after[at].isSuccess()) << after[at].status << " " << after[at].body;
        }
        EXPECT_EQ(backend.callAs(ann.session, "getAllUserInfo",
                                 {{"uid", ann.uid}})["user"]["displayName"],
                  "Ann");
        EXPECT_EQ(backend.databaseValue("Users/" + guest.localId + "/name"), "Guest");
        // The new day's song starts at midnight itself, not one second later when the first
        // request came. This shows that the failed attempts did not leave the change of day half
        // done.
        EXPECT_EQ(backend.callAs(ann.session, "getChallengeSong", {})["startedTime"], midnight)
            << "the day has turned";
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr("the database ended (SIGKILL)"));
    EXPECT_THAT(log, HasSubstr("the database is back"));
}

// Restarts the backend on one data folder in three situations: with its keys file untouched, with
// the file readable by others, and without the file. The first must change nothing, the second
// must refuse to start, and the third must make new keys.
TEST(BackendRestartTest, ARestartOnTheSameDataKeepsItsKeysInAFileOfTheOperatorsAlone) {
    using std::filesystem::perm_options, std::filesystem::perms;
    LocalBackend backend(date);
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const Path keysFile = backend.dataFolder() / "server-keys.json";
    const auto keys = readFile(keysFile);
    const auto deployment = readFile(backend.deploymentFile());
    ASSERT_TRUE(keys && deployment);
    EXPECT_EQ(status(keysFile).permissions(), perms::owner_read | perms::owner_write);
    // Writes the name Ann already has, so it changes nothing but succeeds only if both the app's
    // keys and her session are still accepted.
    const auto annSignedIn = [&] {
        return backend.requestAs(ann.session, "PUT", "users/" + ann.uid, {{"displayName", "Ann"}})
            .status;
    };

    backend.restart();
    EXPECT_EQ(readFile(keysFile), keys);
    EXPECT_EQ(readFile(backend.deploymentFile()), deployment) << "a copy handed out holds";
    EXPECT_EQ(annSignedIn(), 200) << "the app's keys and the player's session";

    // Keys that others may have read are refused, and kept as they are for the operator to judge.
    permissions(keysFile, perms::others_read, perm_options::add);
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(backend.restart(), std::runtime_error);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("chmod 600"));
    EXPECT_EQ(readFile(keysFile), keys);
    // Replacing the whole set of permissions takes the added read right away again. The restart
    // after it shows that the refusal does not last once the file is private.
    permissions(keysFile, perms::owner_read | perms::owner_write, perm_options::replace);
    backend.restart();
    EXPECT_EQ(readFile(backend.deploymentFile()), deployment);

    // Without the file, the next start makes new keys, for the operator alone again.
    const std::string oldApplicationId = backend.deployment().backend.applicationId;
    std::filesystem::remove(keysFile);
    backend.restart();
    EXPECT_NE(backend.deployment().backend.applicationId, oldApplicationId);
    EXPECT_NE(readFile(keysFile), keys);
    EXPECT_EQ(status(keysFile).permissions(), perms::owner_read | perms::owner_write);
}

/// The processes that the backend runs, by their command: the server's is "serverProcess.js".
int childOf(int process, const std::string& command) {
    // Linux lists here the children started by the process's main thread, as numbers with spaces
    // between them. A process that is gone gives an empty text, and so no children.
    const std::string name = std::to_string(process);
    std::istringstream children(
        readFile(Path("/proc") / name / "task" / name / "children").value_or(""));
    for (int child = 0; children >> child;) {
        // The arguments in cmdline are separated by zero bytes, so the command must be sought
        // within a single argument. The first child that matches is returned.
        if (readFile(Path("/proc") / std::to_string(child) / "cmdline")
                .value_or("")
                .find(command) != std::string::npos)
            return child;
    }
    // No process has the number 0, and kill with 0 would signal the caller's whole process group,
    // so callers check the result before they kill.
    return 0;
}

// Whether a pipe blocks is a property of the open pipe end, shared by all processes that hold it.
// If a server, first or restarted, set its inherited output to non-blocking, the program beside it
// would be changed too, and its writes could fail when the pipe is full.
TEST(BackendRestartTest, ARestartOfTheServerLeavesTheProgramsOutputAsItWas) {
    const TemporaryFolder root;
    using std::filesystem::perm_options, std::filesystem::perms;
    permissions(root.path(), perms::others_exec, perm_options::add);
    // The program tells the flags of its output, as the kernel shows them, for each line it reads.
    std::vector<std::string> arguments = {
        sourceTree() / "backend/start",
        "--data",
        root / "data",
        "--resources",
        Folders::standard().resources,
        "--",
        "/bin/sh",
        "-c",
        "while read -r line; do grep '^flags' /proc/self/fdinfo/1; done"};
    // The child gets both pipes by fork, and O_CLOEXEC closes its spare copies at execv. Otherwise
    // it would hold the writing end of its own input and never see that input end. The copies made
    // by dup2 lack the flag and stay open.
    int input[2];
    int output[2];
    ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    const pid_t backend = fork();
    // In the child. The pointers lead into arguments, which stays alive until execv replaces the
    // process, and the list has to end with a null pointer.
    if (backend == 0) {
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        // Asks the kernel to send the child SIGTERM when its parent ends, so a test that is cut
        // short does not leave a backend running.
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) == 0 && dup2(input[0], STDIN_FILENO) >= 0 &&
            dup2(output[1], STDOUT_FILENO) >= 0)
            execv(argv[0], argv.data());
        // Reached only if a step above failed. Unlike exit, it does not flush buffers or run
        // handlers that the child copied from the test.
        _exit(1);
    }
    // The parent drops the ends that belong to the child. While it held the writing end of output,
    // a read would wait forever instead of seeing the end after the program is gone.
    close(input[0]);
    close(output[1]);
    // One line in brings one line out. The first call also waits until the backend has started the
    // program. Reading byte by byte takes nothing beyond the line break, and an ended output gives
    // the line as far as it came.
    const auto flags = [&] {
        EXPECT_EQ(write(input[1], "\n", 1), 1);
        std::string line;
        for (char character = 0; read(output[0], &character, 1) == 1 && character != '\n';)
            line += character;
        return line;
    };
    const std::string before = flags();
    ASSERT_THAT(before, ::testing::StartsWith("flags:"));
    // The kernel writes the flags in octal after a tab, so reading starts at the first octal
    // digit. "01" is a blocking writing end; on common Linux platforms "04001" would have
    // O_NONBLOCK set.
    EXPECT_EQ(std::stoi(before.substr(before.find_first_of("01234567")), nullptr, 8) & O_NONBLOCK,
              0);

    const int server = childOf(backend, "serverProcess.js");
    ASSERT_GT(server, 0);
    ASSERT_EQ(kill(server, SIGKILL), 0);
    // There is no LocalBackend here to ask, so the address and keys come from the file that the
    // start program wrote, and the request is put together by hand.
    const Deployment deployment = Deployment::load(root / "data/deployment.json");
    const std::string alive = "POST /parse/functions/checkServerAlive HTTP/1.1\r\n"
                              "Host: 127.0.0.1\r\nX-Parse-Application-Id: " +
                              deployment.backend.applicationId +
                              "\r\nX-Parse-REST-API-Key: " + deployment.backend.restKey +
                              "\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";
    const auto killed = Clock::now();
    int answered = 0;
    // Each try opens a new connection, since one made while the server is away is of no use later.
    while (Clock::now() - killed < 15s &&
           (answered = Wire(portOf(deployment.backend.url)).exchange(alive, 2s).status) != 200)
        std::this_thread::sleep_for(100ms);
    EXPECT_EQ(answered, 200) << "the server is back";
    EXPECT_NE(childOf(backend, "serverProcess.js"), server);
    // Compares the whole line, so a change of any flag shows, not just of the blocking one.
    EXPECT_EQ(flags(), before);

    // The end of its input ends the shell's loop and so the program. The backend is then expected
    // to stop by itself with status 0, and waitpid waits for that without a limit.
    close(input[1]);
    int ended = 0;
    waitpid(backend, &ended, 0);
    close(output[0]);
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0) << "the program's end ends it";
}

constexpr char song[] = "ode_to_joy.rmid";

/// The app's own online clients, signed in to the backend as a player does, through the browser.
struct PlayingOnlineTest : ScreenTest, Owner {
    Online& online() const { return services().online; }

    // The order matters: the backend's deployment must be in the options before the app starts,
    // and the popup must have opened the browser's address before the backend can sign in there.
    // Requests are finished between the steps, as each builds on the answers before it.
    void startSignedIn(const std::string& name) {
        // Without a stored session the app has to go through the popup.
        credentials().erase(Session::credentialName);
        start({.options = [this](AppOptions& options) {
            options.platform.deployment = backend.deployment();
            options.platform.folders.resources = Folders::standard().resources;
        }});
        finishRequests();
        view().add<PopupLogin>(online()).show();
        wait(settleTime);
        tap("Sign In Using G+", 1s);
        // The address the app asked the platform to open. at(0) throws if the tap opened none.
        backend.signIn(log("openUrl").at(0).url, name);
        finishRequests();
        // A separate sign-in for the Firebase side, which the popup's session does not replace.
        online().firebase.signInAnonymous(*this, {});
        finishRequests();
    }

    /// On a busy machine the server may take longer than the driver waits by itself.
    void finishRequests() {
        // Waits once before the first look, so that requests about to start are not missed. The
        // sleep gives the server's process real time to answer. There is no limit: a request that
        // never ends would hold the test here.
        for (wait(50ms); !services().platform.network.isIdle(); wait(17ms))
            std::this_thread::sleep_for(10ms);
    }

    /// The player's best score of the song on the global leaderboard, or nothing if it fails.
    std::optional<int> bestOnTheLeaderboard() {
        // The callback writes to this local, so the requests must be finished before the method
        // returns. It stays empty if the call fails, if there is no global list, or if that list
        // is empty.
        std::optional<int> best;
        online().parseCloud.getLeaderboardData(song, *this, [&](const auto& data) {
            if (data && data->listGlobal && !data->listGlobal->empty())
                best = data->listGlobal->front().scoreViolin;
        });
        finishRequests();
        return best;
    }

    // Made after the ScreenTest part and destroyed before it.
    LocalBackend backend{date};
};

// Ends the database, then the server, beneath the app. Each time it checks that the app stays
// signed in during the outage and that, once the backend is whole, new records and likes work on
// the same session.
TEST_F(PlayingOnlineTest, TheAppPlaysOnWhenTheDatabaseOrTheServerEnds) {
    backend.database("PUT", "ShareSong/s1",
                     {{"songId", "s1"}, {"title", "Mine"}, {"uid", "owner"}, {"status", "accept"}},
                     backend.databaseSecret());
    startSignedIn("Ann");
    ASSERT_TRUE(online().user.isSignedInUser());
    const std::optional<std::string> session = online().parseClient.session().token();
    // Functions rather than numbers, because ending the database or the server changes the process
    // that the next round has to find.
    const struct {
        std::string name;
        std::function<int()> processToEnd;
    } ends[] = {
        {"the database", [&] { return backend.databaseProcess(); }},
        {"the server", [&] { return backend.serverProcess(); }},
    };
    // Raised by 100 in each round, to 800 and then 900, so the leaderboard must show the new
    // record and cannot pass with the one from the round before.
    int score = 700;
    bool isLiked = false;
    for (const auto& [name, processToEnd] : ends) {
        SCOPED_TRACE(name);
        const int process = processToEnd();
        ASSERT_GT(process, 0);
        ASSERT_EQ(kill(process, SIGKILL), 0);
        // What the app asks meanwhile fails, and it stays signed in.
        bestOnTheLeaderboard();
        EXPECT_TRUE(online().user.isSignedInUser());
        ASSERT_TRUE(backend.isWholeWithin(15s));

        score += 100;
        online().parseCloud.updateSongRecord({song, Instrument::Violin, score, 2.5});
        finishRequests();
        EXPECT_EQ(bestOnTheLeaderboard(), score) << "the record and the leaderboard";
        // Stays empty if no answer comes, which tells a missing answer from one that reports an
        // error.
        std::optional<SharedSongCommunity::LikeAnswer> liked;
        online().firebase.likeSong("s1", *this, [&](const auto& answer) { liked = answer; });
        finishRequests();
        // A like turns the last one around: true in the first round, false in the second. The
        // second answer is right only if the first like was stored and outlived the server's end.
        isLiked = !isLiked;
        ASSERT_TRUE(liked.has_value());
        EXPECT_FALSE(liked->isError);
        EXPECT_EQ(liked->isLiked, isLiked);
        EXPECT_TRUE(online().user.isSignedInUser());
        // The same token as before the first kill, so the app has not quietly signed in again.
        EXPECT_EQ(online().parseClient.session().token(), session) << "no sign-in again";
    }
}

} // namespace
} // namespace virelle::test
