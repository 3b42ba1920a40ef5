#include "engine/net/Url.h"
#include "support/LocalBackend.h"
#include "support/Wire.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <thread>

namespace virelle::test {
namespace {

using namespace std::chrono_literals;

constexpr EpochMilliseconds date{1'790'000'000'000};

// Requests that the hostile client found to end the process, or to answer 500, each with the
// refusal that it is due.
struct HostileFindingsTest : ::testing::Test {
    /// A request to the Parse interface with the app's keys and the player's session.
    HttpResponse parse(const std::string& method, const std::string& path,
                       const std::string& body) {
        const Deployment::Backend& keys = backend.deployment().backend;
        // "PARSE/..." names the same routes in capitals.
        const std::string url = path.starts_with("PARSE/")
                                    ? std::regex_replace(keys.url, std::regex("parse/$"), path)
                                    : keys.url + path;
        return backend.fetch({.method = method,
                              .url = url,
                              .headers = {{"X-Parse-Application-Id", keys.applicationId},
                                          {"X-Parse-REST-API-Key", keys.restKey},
                                          {"X-Parse-Session-Token", ann.session},
                                          {"Content-Type", "application/json"}},
                              .body = body});
    }

    bool isAnswering() {
        return backend.fetch({.url = joinUrl(backend.deployment().country.locationUrl, "config")})
                   .status == 200;
    }

    LocalBackend backend{date, "DE", {{"parseRequestsPerMinute", 1'000'000}}};
    LocalBackend::Player ann = backend.addPlayer("Ann");
};

TEST_F(HostileFindingsTest, EachIsARefusalAndTheBackendGoesOn) {
    const std::string pointer = toJsonText(ann.pointer);
    const std::string batchedChange =
        R"({"method":"PUT","path":"/parse/users/)" + ann.uid + R"(","body":{"displayName":"Ann"}})";
    const struct {
        std::string method, path, body;
        int status;
    } cases[] = {
        // Two parameters that its checks refuse: the first answers, the second ended the process.
        {"POST", "functions/getChallengeRecordByUser",
         R"({"user":{"__type":"Pointer","className":"_User","objectId":-1}})", 400},
        {"POST", "functions/addToTranslateCommunity",
         R"({"userLang":")" + std::string(300, 'x') + R"(","keyName":"OPTION_OK","stringValue":5})",
         400},
        // A batch whose request is no request.
        {"POST", "batch",
         R"({"requests":[)" + batchedChange +
             R"(,{"method":{},"path":"/parse/functions/checkServerAlive","body":{}}]})",
         400},
        {"POST", "batch?format=export", R"({"requests":[)" + batchedChange + "]}", 400},
        {"POST", "batch?x=1", R"({"requests":[)" + batchedChange + "]}", 400},
        {"POST", "batch", R"({"requests":[{"method":"POST","path":5,"body":{}}]})", 400},
        {"POST", "batch", R"({"requests":5})", 400},
        // Queries that nest an empty list, or ask for places near a number.
        {"GET", "sessions?where=" + percentEncode(R"({"$nor":[[]]})"), "", 400},
        {"GET", "classes/ChallengeSong?where=" + percentEncode(R"({"$nor":[[]]})"), "", 400},
        {"GET", "classes/ChallengeSong?where=" + percentEncode(R"({"$or":[[]]})"), "", 400},
        {"GET", "classes/ChallengeSong?where=" + percentEncode(R"({"$and":[[]]})"), "", 400},
        {"GET", "classes/ChallengeSong?where=" + percentEncode(R"({"a":{"$nearSphere":5}})"), "",
         400},
        // A sign-up whose provider's id the look-up of the account cannot take.
        {"POST", "users", R"({"authData":{"facebook":{"id":"a\u0000b","access_token":"x"}}})", 400},
    };
    for (const auto& [method, path, body, status] : cases) {
        const HttpResponse reply = parse(method, path, body);
        EXPECT_EQ(reply.status, status)
            << method << " " << path << " " << body << ": " << reply.body;
        EXPECT_TRUE(parseJson(reply.body).value_or(Json()).contains("error")) << reply.body;
        if (!isAnswering()) {
            ADD_FAILURE() << method << " " << path << " " << body << " ended the backend";
            backend.restart();
            ann = backend.addPlayer("Ann");
        }
    }
    // A class that no player writes refuses them alike, whatever the row holds.
    const int refusal = parse("POST", "classes/AppVersion", R"({"versionCode":99})").status;
    for (const std::string operation : {R"({"__op":5})", R"({"__op":"Unknown"})"}) {
        EXPECT_EQ(parse("POST", "classes/AppVersion", R"({"changeLogs":)" + operation + "}").status,
                  refusal)
            << operation;
    }
    // A sign-in of a provider that is none, whatever its name.
    const auto signIn = [&](const std::string& provider) {
        Json fields = backend.signInFields("Ann");
        fields["authData"][provider] = Json::object();
        return backend.requestAs("", "POST", "users", fields).status;
    };
    EXPECT_EQ(signIn("hasOwnProperty"), signIn("nope"));
    const std::string batch = R"({"requests":[)" + batchedChange + "]}";
    EXPECT_EQ(parse("POST", "batch", batch).status, 200) << "the app's own batch";
    EXPECT_LT(parse("POST", "PARSE/BATCH", batch).status, 500) << "the same in capitals";
    EXPECT_LT(parse("POST", "batch/", batch).status, 500) << "the same with a trailing slash";
    // The identity service takes its operations as the app sends them, as a POST.
    const Deployment::Identity& identity = backend.deployment().identity;
    for (const std::string method : {"OPTIONS", "GET", "PUT"}) {
        const HttpResponse reply = backend.fetch(
            {.method = method,
             .url = identity.url +
                    "identitytoolkit/v3/relyingparty/verifyPassword?key=" + identity.apiKey});
        EXPECT_EQ(reply.status, 400) << method << " " << reply.body;
    }
}

// A key of the realtime database is plain data, whatever its name, in the address as in a value.
TEST_F(HostileFindingsTest, TheNamesOfAnObjectsOwnPropertiesArePlainKeys) {
    const LocalBackend::IdentityAccount bo = backend.addIdentityAccount("Bo");
    const std::string own = "Users/" + bo.localId + "/";
    for (const std::string key : {"hasOwnProperty", "toString", "valueOf", "isPrototypeOf"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(backend.database("PUT", own + key, 1, bo.idToken).status, 200);
        EXPECT_EQ(backend.database("GET", own + key, {}, bo.idToken).body, "1");
        EXPECT_EQ(backend.database("POST", own + key, {{"exp", 8}}, bo.idToken).status, 200);
        EXPECT_EQ(backend.database("POST", own, {{key, 2}}, bo.idToken).status, 200);
        EXPECT_EQ(backend.databaseValue(own + key), 2);
        EXPECT_EQ(backend.database("DELETE", own + key, {}, bo.idToken).status, 200);
        EXPECT_EQ(backend.database("GET", "Records/" + key, {}, bo.idToken).status, 200);
    }
}

// An address that no route has is answered at once, however long its body, and the server goes on.
TEST(HostileFindingsServerTest, ABodyTooLongForNoRouteEndsNothing) {
    ::testing::internal::CaptureStderr();
    {
        // Its log is the test's, from the start.
        LocalBackend backend(date);
        const std::string origin = backend.deployment().country.locationUrl + "/";
        const std::string chunk = std::string("1000\r\n") + std::string(0x1000, 'x') + "\r\n";
        std::string chunks;
        for (int i = 0; i < 300; ++i)
            chunks += chunk;
        const std::string request =
            "POST /nowhere HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" + chunks +
            "0\r\n\r\n";
        // No route waits for the body of an address that it doesn't have.
        EXPECT_EQ(Wire(portOf(origin)).exchange(request, 5s).status, 404);
        std::this_thread::sleep_for(1s);
        EXPECT_EQ(backend.fetch({.url = origin + "config"}).status, 200);
    }
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::Not(::testing::HasSubstr("the server ended")));
}

// An answer that leaves some of its request's body unread ends the connection, whatever its status;
// it has to say so, or the client loses the next request that it sends on it.
TEST_F(HostileFindingsTest, AnAnswerThatClosesItsConnectionSaysSo) {
    const std::string origin = backend.deployment().country.locationUrl + "/";
    const std::string unread[] = {
        "GET /config HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc",
        "GET /rest/v2/name/DE HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc",
        "GET /json/ HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
        "PUT /clock HTTP/1.1\r\nHost: x\r\nContent-Length: 8\r\n\r\n{\"now\":1",
    };
    for (const std::string& request : unread) {
        Wire wire(portOf(origin));
        const Answer first = wire.exchange(request, 5s);
        const Answer next = wire.exchange("GET /config HTTP/1.1\r\nHost: x\r\n\r\n", 5s);
        EXPECT_TRUE(first.saysClose() || next.status != 0)
            << request.substr(0, request.find('\r')) << ": " << first.status << " " << first.body;
    }
}

} // namespace
} // namespace virelle::test
