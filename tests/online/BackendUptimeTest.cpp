#include "engine/net/Url.h"
#include "support/LocalBackend.h"
#include "support/Wire.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <regex>
#include <thread>

namespace virelle::test {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr EpochMilliseconds date{1'790'000'000'000};
constexpr EpochMilliseconds day = 86'400'000;

/// The `Connection` header of an answer, in lower case.
std::string connectionOf(const Answer& answer) {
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
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

struct BackendUptimeTest : ::testing::Test {
    /// A whole request, of the app's keys and the session if any, which keeps its connection.
    std::string request(const std::string& method, const std::string& url,
                        const std::string& body = "", const std::string& session = "",
                        const NameValuePairs& headers = {}) {
        const Deployment::Backend& keys = backend.deployment().backend;
        std::string text = method + " " + pathOf(url) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                           "X-Parse-Application-Id: " + keys.applicationId + "\r\n" +
                           "X-Parse-REST-API-Key: " + keys.restKey + "\r\n" +
                           "Content-Type: application/json\r\n";
        if (!session.empty())
            text += "X-Parse-Session-Token: " + session + "\r\n";
        bool isLengthStated = false;
        for (const auto& [name, value] : headers) {
            text += name + ": " + value + "\r\n";
            isLengthStated = isLengthStated || name == "Content-Length";
        }
        if (!isLengthStated)
            text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        return text + "\r\n" + body;
    }

    std::string parseUrl(const std::string& path) {
        return backend.deployment().backend.url + path;
    }

    /// Whether the backend answers an unrelated request at all.
    bool answers() {
        return backend.requestAs("", "POST", "functions/checkServerAlive", Json::object()).status ==
               200;
    }

    LocalBackend backend{date, "DE", {{"bodySeconds", 1}}};
};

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
    for (const auto& [method, path, body] : behind) {
        SCOPED_TRACE(method + " " + path);
        Wire wire(portOf(backend.deployment().backend.url));
        const Answer refusal =
            wire.exchange(request("POST", parseUrl("functions/checkServerAlive"), tooDeep) +
                              request(method, parseUrl(path), body, ann.session),
                          5s);
        ASSERT_NE(refusal.status, 0) << "an answer";
        EXPECT_EQ(refusal.status, 400);
        EXPECT_EQ(connectionOf(refusal), "close");
        EXPECT_THAT(refusal.body, HasSubstr("nested too deeply"));
        EXPECT_EQ(wire.exchange({}, 5s).status, 0) << "the connection ends with the refusal";
        EXPECT_TRUE(wire.closes());
        ASSERT_TRUE(answers());
    }
    const Json user = backend.request("GET", "users/" + ann.uid, nullptr);
    EXPECT_EQ(user.value("displayName", ""), "Ann") << "nothing behind a refusal is done";
}

TEST_F(BackendUptimeTest, AnAnswerSaysWhetherItsConnectionGoesOn) {
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const std::string storage = backend.deployment().storage.url;
    const std::string picture = storage + "SharedPictures/" + ann.uid + "/rank.png";
    const std::string partOfAPicture = "\x89PNG\r\n";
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
        Wire wire(portOf(storage));
        const Answer first = wire.exchange(sent, 5s);
        ASSERT_NE(first.status, 0) << "an answer";
        EXPECT_EQ(first.status, status) << first.body;
        EXPECT_EQ(connectionOf(first), goesOn ? "keep-alive" : "close");
        if (goesOn) {
            const Answer next =
                wire.exchange(request("POST", parseUrl("functions/checkServerAlive"), "{}"), 5s);
            ASSERT_NE(next.status, 0) << "the connection goes on";
            EXPECT_EQ(next.status, 200);
        } else {
            EXPECT_TRUE(wire.closes());
        }
    }
}

TEST_F(BackendUptimeTest, AValueWithoutAnEncodingInAUserIsARefusal) {
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const Json noDate{{"__type", "Date"}, {"iso", "x"}};
    const Json unsavedFile{{"__type", "File"}, {"name", "a"}};
    const Json values[] = {noDate, unsavedFile, {{"deeper", Json::array({noDate})}}};
    const std::string fields[] = {"username", "displayName", "photoUrl", "facebookId", "notAField"};
    int signUps = 0;
    for (const Json& value : values) {
        for (const std::string& field : fields) {
            SCOPED_TRACE(field + " = " + value.dump());
            const Json change{{field, value}};
            for (const std::string& user : {"users/" + ann.uid, "classes/_User/" + ann.uid}) {
                const HttpResponse changed = backend.requestAs(ann.session, "PUT", user, change);
                EXPECT_EQ(changed.status, 400) << changed.body;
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
    EXPECT_EQ(backend.request("GET", "classes/_User", nullptr)["results"].size(), 1u)
        << "no sign-up made an account";
}

TEST(BackendRestartTest, AServerThatEndsIsBackWithinSecondsWithTheSameKeysAndData) {
    ::testing::internal::CaptureStderr();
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
        const auto guestWrites = [&] {
            return backend
                .database("PUT", "Users/" + guest.localId + "/name", "Guest", guest.idToken)
                .status;
        };
        ASSERT_EQ(guestWrites(), 200);
        backend.setDate(date + day);
        ASSERT_EQ(guestWrites(), 401);

        for (int crash = 0; crash < 2; ++crash) {
            SCOPED_TRACE(crash);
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
    log = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr("the server ended (SIGKILL)"));
}

} // namespace
} // namespace virelle::test
