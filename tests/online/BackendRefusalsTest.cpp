/*
 * Starts a local backend and checks, mostly by HTTP status, that it refuses requests it must not
 * serve and still serves the closest ones that it must. Two ways lead to it: the backend's own
 * client, used through parse() and call(), and Wire, which puts a request on the socket byte for
 * byte where its exact spelling, length or timing matters. The TEST_F cases share a fixture with a
 * high Parse request limit, while the plain TEST cases build their own backend with the small
 * limits they use up. A refusal is usually paired with an accepted request or a look at what is
 * stored, so that a server refusing everything would fail too. Several tests depend on the order
 * of their calls, because limits, accounts and files carry over from one call to the next.
 */
#include "engine/io/Encoding.h"
#include "engine/net/Url.h"
#include "support/LocalBackend.h"
#include "support/Wire.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <thread>
#include <vector>

namespace virelle::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Lt;
using ::testing::Not;
using ::testing::StartsWith;
using namespace std::chrono_literals;

// The backend's clock starts here. Tests of hourly limits move it on with setDate by adding to
// this value, so they need not wait.
constexpr EpochMilliseconds date{1'790'000'000'000};
constexpr std::int64_t mebibyte = 1024 * 1024;
// Serves as a folder and as the file in it, so the full storage path is
// "Songs/ode_to_joy.rmid/ode_to_joy.rmid".
constexpr char song[] = "ode_to_joy.rmid";

/// The head of a request that asks to close the connection after it.
std::string head(const std::string& method, const std::string& path,
                 const NameValuePairs& headers = {}) {
    // The path goes into the request line unchanged, so doubled slashes, "%2e" or "#" reach the
    // server as written. A caller that appends a body must pass its Content-Length or
    // Transfer-Encoding itself.
    std::string text = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const auto& [name, value] : headers)
        text += name + ": " + value + "\r\n";
    // The empty line ends the head, so a body can be appended directly to the result.
    return text + "Connection: close\r\n\r\n";
}

/// The path of an address, as its origin's server sees it: "/storage/".
std::string pathOf(const std::string& url) {
    return std::regex_replace(url, std::regex("^https?://[^/]+"), "");
}

/// A JSON text nested that deep: [[[...]]].
std::string nested(int depth) {
    // nested(2) is "[[]]". The depth must not be negative, since the conversion to size_t would
    // turn it into a huge length.
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

// GoogleTest builds a new fixture for each TEST_F, so each test has its own backend object, and
// the tests can reuse names such as Ann and Bo.
struct BackendRefusalsTest : ::testing::Test {
    /// A request to the Parse interface with the app's keys and a body as it stands.
    HttpResponse parse(const std::string& method, const std::string& path, const std::string& body,
                       const std::string& session = {}) {
        // The body is sent as text and not as a Json value, so that a test can send something that
        // is not valid JSON or not what the serializer would write.
        return backend.fetch(backend.parseRequest(session, method, path, body));
    }

    /// The status of a cloud function's answer to the player, which must be in Parse's form.
    int call(const LocalBackend::Player& player, const std::string& function,
             const Json& parameters) {
        // The function's name becomes the last part of the path: "getAllUserInfo" is posted to
        // "functions/getAllUserInfo".
        const HttpResponse reply =
            parse("POST", "functions/" + function, toJsonText(parameters), player.session);
        // A body that does not parse becomes a null Json, for which contains() is false. An HTML
        // or plain text error page therefore fails the check below instead of throwing.
        const Json answer = parseJson(reply.body).value_or(Json());
        if (reply.status != 200) {
            // This does not end the calling test, which still gets the status and can compare it.
            EXPECT_TRUE(answer.contains("code") && answer.contains("error"))
                << function << ": " << reply.body;
        }
        return reply.status;
    }

    // The table tests send hundreds of requests in a short time. With a low limit per minute,
    // later rows would meet the limiter and not the refusal they are about.
    LocalBackend backend{date, "DE", {{"parseRequestsPerMinute", 1'000'000}}};
};

// Each path is tried with GET and with PUT, because reading and writing must agree on what a path
// is. Bo's song exists beforehand, so a path that escaped Ann's folder would have something to
// read or overwrite.
TEST_F(BackendRefusalsTest, AStoragePathIsPlainNamesWhateverTheMethod) {
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const LocalBackend::Player bo = backend.addPlayer("Bo");
    const std::string storage = pathOf(backend.deployment().storage.url);
    const std::string part = std::string("Songs/") + song + "/" + song;
    const std::string annsFolder = "SharedSongs/Tune_" + ann.uid + "/";
    const std::string bosSong = "SharedSongs/Tune_" + bo.uid + "/violin.rmid";
    ASSERT_EQ(backend.upload(bo.session, bosSong, "MThd Bo's").status, 201);
    // The session is Ann's in each request. Wire is used so that no client library tidies the path
    // before it is sent.
    const auto status = [&](const std::string& method, const std::string& path) {
        const std::string body = method == "PUT" ? "MThd Ann's" : "";
        const NameValuePairs headers = {{"X-Parse-Session-Token", ann.session},
                                        {"Content-Length", std::to_string(body.size())}};
        return Wire(portOf(backend.deployment().storage.url))
            .exchange(head(method, storage + path, headers) + body, 5s)
            .status;
    };

    // One byte over the longest accepted name. substr(1) below drops a byte and gives the 255 that
    // must pass, so the two sides of the bound are tested with the same text.
    const std::string longName(256, 'a');
    // The first row would lead from Ann's folder to Bo's violin.rmid if the dots were resolved.
    // The others hide separators or dots behind percent codes, use a backslash or a null
    // character, leave a name empty, or end at the folder without naming a file.
    const std::string notPaths[] = {
        annsFolder + "../Tune_" + bo.uid + "/violin.rmid",
        annsFolder + "./violin.rmid",
        annsFolder + "%2e%2e/Tune_" + bo.uid + "/violin.rmid",
        "SharedSongs//Tune_" + ann.uid + "/violin.rmid",
        "SharedSongs%2FTune_" + ann.uid + "%2Fviolin.rmid",
        "SharedSongs%2fTune_" + ann.uid + "%2fviolin.rmid",
        annsFolder + "..%5C..%5Cviolin.rmid",
        annsFolder + "a%00b.mid",
        annsFolder + longName,
        annsFolder,
    };
    for (const std::string method : {"GET", "PUT"}) {
        for (const std::string& path : notPaths)
            EXPECT_EQ(status(method, path), 400) << method << " " << path;
    }
    // Ordinary paths must still work, or the refusals above would prove nothing.
    EXPECT_EQ(status("GET", part), 200);
    EXPECT_EQ(status("PUT", annsFolder + longName.substr(1)), 201) << "a name of 255 bytes";
    EXPECT_EQ(status("GET", annsFolder + longName.substr(1)), 200);
    // Bo's file still has its first content, so none of the PUTs above reached it, whatever status
    // they returned.
    EXPECT_EQ(backend.fetch({.url = backend.deployment().storage.url + bosSong}).body, "MThd Bo's");
}

// A song's id and its file must both point to the folder of the player who sends them. The refused
// rows come first and the good one last, so the final list shows whether a refused row was stored
// after all.
TEST_F(BackendRefusalsTest, APublishedSongLiesInItsSendersOwnFolder) {
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const LocalBackend::Player bo = backend.addPlayer("Bo");
    const std::string annsSong = "Tune_" + ann.uid;
    const std::string bosSong = "Tune_" + bo.uid;
    // Ann is the caller and the stated owner in each row, so only the song's id and file decide
    // the outcome.
    const auto publish = [&](const std::string& songId, const std::string& violinFile) {
        return call(ann, "insertNewSharedSongData",
                    {{"owner", ann.pointer},
                     {"songId", songId},
                     {"title", "Tune"},
                     {"violinFile", violinFile}});
    };

    // In the third row the id and the file agree with each other but are Bo's, so comparing the
    // two with each other would not be enough. The "_" row has nothing before the underscore, and
    // the last row lies under "Songs/" instead of "SharedSongs/".
    const std::pair<std::string, std::string> refused[] = {
        {annsSong, "SharedSongs/" + annsSong + "/../" + bosSong + "/violin.rmid"},
        {annsSong, "SharedSongs/" + bosSong + "/violin.rmid"},
        {bosSong, "SharedSongs/" + bosSong + "/violin.rmid"},
        {annsSong, "SharedSongs/" + annsSong + "/./violin.rmid"},
        {annsSong, "SharedSongs/" + annsSong + "/deeper/violin.rmid"},
        {annsSong, "SharedSongs/" + annsSong + "//violin.rmid"},
        {annsSong, "SharedSongs/" + annsSong + "/"},
        {annsSong, "SharedSongs/" + annsSong + "/..\\..\\violin.rmid"},
        {"_" + ann.uid, "SharedSongs/_" + ann.uid + "/violin.rmid"},
        {annsSong, "Songs/" + annsSong + "/violin.rmid"},
    };
    for (const auto& [songId, violinFile] : refused)
        EXPECT_EQ(publish(songId, violinFile), 400) << violinFile;
    EXPECT_EQ(publish(annsSong, "SharedSongs/" + annsSong + "/violin.rmid"), 200);

    // Bo reads the list, which shows what other players get. Exactly one entry means that the ten
    // refused rows left nothing behind.
    const Json shared = backend.callAs(bo.session, "getSharedSongs", {});
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0]["violinFile"], "SharedSongs/" + annsSong + "/violin.rmid");
}

// Starts from parameters that each function accepts and spoils one at a time. With 22 functions,
// 49 parameters and 15 wrong values, that makes 735 changed calls, besides two checks for each
// function.
TEST_F(BackendRefusalsTest, CloudFunctionsRefuseEveryParameterOfTheWrongKind) {
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    // Taken from the server's own answer, so that the calls about challenge records name a
    // challenge that it knows.
    const Json startedTime = backend.callAs(ann.session, "getChallengeSong", {})["startedTime"];
    const std::string folder = "Tune_" + ann.uid;
    // The rows run in order on one backend. addToTranslateCommunity stands before
    // voteATranslation, so that the vote for Ann's text has a text to go to. A new function
    // belongs here with parameters that succeed as they stand.
    const std::pair<std::string, Json> calls[] = {
        {"getAllUserInfo", {{"uid", ann.uid}}},
        {"updateUserExp", {{"uid", ann.uid}, {"amount", 5}}},
        {"updateUserCountryCode", {{"uid", ann.uid}, {"countryCode", "DE"}}},
        {"setChallengeRewardClaimedTime", {{"uid", ann.uid}, {"time", 5}, {"songId", song}}},
        {"updateSongRecord",
         {{"user", ann.pointer}, {"songId", song}, {"scoreType", "scoreViolin"}, {"score", 5}}},
        {"getSongRecordByFederatedId",
         {{"user", {{"$inQuery", {{"where", {{"googleId", "1"}}}}}}}}},
        {"getInfoByFacebookId", {{"facebookId", "1"}}},
        {"getLeaderboardData", {{"songId", song}, {"countryCode", "DE"}, {"listUid", {"1"}}}},
        {"insertNewSharedSongData",
         {{"owner", ann.pointer},
          {"songId", folder},
          {"title", "Tune"},
          {"author", "Ann"},
          {"countryCode", "DE"},
          {"violinFile", "SharedSongs/" + folder + "/tune.mid"}}},
        {"checkNewVersions", {{"clientVersion", 1}}},
        {"getDownloadLink", {{"type", "Soundfont"}}},
        {"getChallengeRecord", {{"startedTime", startedTime}}},
        {"getChallengeRecordByUser", {{"user", ann.pointer}, {"startedTime", startedTime}}},
        {"updateScoreToDailyChallenge",
         {{"user", ann.pointer}, {"startedTime", startedTime}, {"score", 5}}},
        {"registerUser", {{"_name", "Ann"}, {"email", "ann@example.org"}, {"userLang", "fr"}}},
        {"updateUserInfo", {{"userName", "Ann"}, {"email", "ann@example.org"}, {"userLang", "fr"}}},
        {"getTopTranslationByLang", {{"userLang", "fr"}}},
        {"getAllTranslationByKeyNLang", {{"userLang", "fr"}, {"keyName", "OPTION_OK"}}},
        {"getAllTranslationByKeyNUser", {{"userLang", "fr"}, {"username", ann.username}}},
        {"addToTranslateCommunity",
         {{"userLang", "fr"}, {"keyName", "OPTION_OK"}, {"stringValue", "D'accord"}}},
        {"voteATranslation",
         {{"userLang", "fr"}, {"keyName", "OPTION_OK"}, {"ownerUsername", ann.username}}},
        {"getKeyImageByKeyName", {{"keyName", "OPTION_OK"}}},
    };
    // Scalars, overlong text, lists, and objects that look like Parse's operations, pointers or
    // dates but are incomplete. The string with a null character needs its length of 3, since a
    // constructor without it would stop at the null and keep only "a".
    const Json wrongKinds[] = {
        5,
        -1,
        1.5,
        true,
        nullptr,
        "text",
        std::string("a\0b", 3),
        std::string(100'000, 'x'),
        Json::array({1}),
        {{"objectId", 5}},
        {{"__op", "Increment"}, {"amount", 1}},
        {{"__type", "Pointer"}, {"className", "_User"}, {"objectId", 5}},
        {{"__type", "Pointer"}},
        Json::array({{{"__type", "Pointer"}, {"objectId", ann.uid}}}),
        {{"__type", "Date"}, {"iso", "never"}},
    };
    for (const auto& [function, parameters] : calls) {
        // The unchanged call must succeed first. Otherwise a later refusal could come from a bad
        // row and not from the changed value.
        ASSERT_EQ(call(ann, function, parameters), 200) << function << " takes its parameters";
        Json withPointer = parameters;
        // Makes {"x":{"list":[{"__type":"Pointer"}]}}. No function takes "x", so the 400 must come
        // from a check on the whole parameter object, at any depth, and not from the function's
        // own reading.
        withPointer["x"] = {{"list", {{{"__type", "Pointer"}}}}};
        EXPECT_EQ(call(ann, function, withPointer), 400)
            << function << " with a pointer to no class, in a parameter it does not take";
        for (const auto& [name, value] : parameters.items()) {
            for (const Json& wrong : wrongKinds) {
                // Starts from the good parameters again for each value, so that a call has a
                // single wrong one.
                Json changed = parameters;
                changed[name] = wrong;
                // Only a server error fails here, because some of the values do fit some
                // parameters: "text" is a fine title. For statuses other than 200, call() also
                // checks the form of the answer. The value is cut to 40 characters to keep the
                // 100,000 letters out of the message.
                EXPECT_THAT(call(ann, function, changed), Lt(500))
                    << function << " with " << name << " = " << wrong.dump().substr(0, 40);
            }
        }
    }
}

// Sends malformed requests and checks both the replies and the backend's log. The capture starts
// before the backend exists, and the inner block destroys the backend before the text is read, so
// output from its start and its end is included.
TEST_F(BackendRefusalsTest, EachBadRequestIsAClearRefusalAndTheLogStaysQuiet) {
    ::testing::internal::CaptureStderr();
    {
        // Its log is the test's, from the start.
        LocalBackend logged(date);
        const LocalBackend::Player ann = logged.addPlayer("Ann");
        const Deployment::Backend& keys = logged.deployment().backend;
        // Sends Ann's session and the ordinary app keys but no master key, so the operator's
        // routes in the table must refuse her.
        const auto status = [&](const std::string& method, const std::string& path,
                                const std::string& body = {}) {
            const HttpResponse reply =
                logged.fetch({.method = method,
                              .url = keys.url + path,
                              .headers = {{"X-Parse-Application-Id", keys.applicationId},
                                          {"X-Parse-REST-API-Key", keys.restKey},
                                          {"X-Parse-Session-Token", ann.session},
                                          {"Content-Type", "application/json"}},
                              .body = body});
            // An "error" must be in the body exactly when the status is not a success. This
            // catches both a failure reported as 200 and a refusal that gives no reason.
            EXPECT_EQ(reply.isSuccess(), reply.body.find("\"error\"") == std::string::npos)
                << reply.body;
            return reply.status;
        };
        const std::string ownUser = "classes/_User/" + ann.uid;
        const std::string pointer = toJsonText(ann.pointer);
        const struct {
            std::string method, path, body;
            int status;
        } refusals[] = {
            {"POST", "functions/updateSongRecord",
             R"({"user":)" + pointer +
                 R"(,"songId":"a\u0000b","scoreType":"scoreViolin","score":5})",
             400},
            {"POST", "functions/updateSongRecord",
             R"({"user":)" + pointer +
                 R"(,"songId":"../a.rmid","scoreType":"scoreViolin","score":5})",
             400},
            {"PUT", ownUser, R"({"displayName":"a\u0000b"})", 400},
            {"PUT", "users/" + ann.uid, R"({"displayName":"a\u0000b"})", 400},
            {"PUT", ownUser, R"({"displayName":{"__op":"Increment","amount":1}})", 400},
            {"POST", "functions/getChallengeRecordByUser",
             R"({"user":{"objectId":5},"startedTime":1})", 400},
            {"POST", "functions/checkServerAlive", nested(20'000), 400},
            {"POST", "functions/getLeaderboardData",
             R"({"songId":"a","listUid":)" + nested(5'000) + "}", 400},
            {"POST", "requestPasswordReset", R"({"email":"ann@example.org"})", 400},
            {"POST", "verificationEmailRequest", R"({"email":"ann@example.org"})", 400},
            {"POST", "files/a.txt", "hello", 400},
            {"GET", "files/a.txt", "", 404},
            {"GET", "classes/ChallengeSong?where=5", "", 400},
            {"GET", "classes/ChallengeSong?where=" + percentEncode(R"({"songId":"a\u0000b"})"), "",
             400},
            {"GET", "classes/ChallengeSong?limit=many", "", 400},
            // The operator's routes.
            {"GET", "schemas", "", 403},
            {"GET", "hooks/functions", "", 403},
            {"PUT", "config", R"({"params":{"a":1}})", 403},
            {"DELETE", "purge/SongRecord", "", 403},
            {"GET", "serverInfo", "", 403},
        };
        // The status differs by kind: 400 for content that cannot be read or is not allowed, 404
        // for a file that is not there, and 403 for routes that the app's keys do not open.
        for (const auto& [method, path, body, expected] : refusals)
            EXPECT_EQ(status(method, path, body), expected) << method << " " << path;
        // Dividing by 100 accepts any 2xx status. The route and field are the same as in the
        // refused rows above, so those were refused for their values.
        EXPECT_EQ(status("PUT", ownUser, R"({"displayName":"Annie"})") / 100, 2)
            << "a change that fits is made";

        const std::string flags = logged.deployment().country.flagsUrl + "/data/flags/normal/";
        // An unknown country is a plain 404, while "de.png" on the next line exists. Only that one
        // asks for the picture bounds, since its reply is an image.
        EXPECT_EQ(logged.fetch({.url = flags + "qq.png"}).status, 404) << "no country";
        EXPECT_EQ(logged.fetch({.url = flags + "de.png", .bounds = ReplyBounds::picture}).status,
                  200);
    }
    // Ends the capture and returns its text, so it may be called only once for the capture above.
    const std::string log = ::testing::internal::GetCapturedStderr();
    // This is Node's error code for setting headers on a reply that has already been sent, which
    // happens when a refused request is nevertheless handled further.
    EXPECT_THAT(log, Not(HasSubstr("ERR_HTTP_HEADERS_SENT")));
    // JavaScript stack traces begin their frames with four spaces and "at", so this finds a trace
    // without knowing the error's name.
    EXPECT_THAT(log, Not(HasSubstr("    at "))) << "no stack of any kind";
}

// Tests each length on both sides where it is exact: 101 letters are refused and 100 pass for a
// name, 1,001 are refused and 1,000 pass for a translation.
TEST_F(BackendRefusalsTest, TheBoundsOfTheReadmeHoldInTheTranslationCommunityAndForExperience) {
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const auto registration = [&](const std::string& name, const std::string& language) {
        return Json{{"_name", name}, {"email", "ann@example.org"}, {"userLang", language}};
    };
    EXPECT_EQ(call(ann, "registerUser", registration(std::string(101, 'A'), "de")), 400);
    EXPECT_EQ(call(ann, "registerUser", registration(std::string(5'000, 'd'), "de")), 400);
    // The name contains an escape character, which a terminal would obey if the name were printed.
    // It is short, so its length cannot be the reason for the refusal.
    EXPECT_EQ(call(ann, "registerUser", registration("Ann\x1b[2J", "de")), 400);
    EXPECT_EQ(call(ann, "registerUser", registration(std::string(100, 'A'), "de")), 200);
    // The same user data goes in by a second function, which must hold to the bounds as well and
    // not only registration.
    const auto update = [&](const std::string& name, const std::string& language) {
        return call(ann, "updateUserInfo",
                    {{"userName", name}, {"email", "ann@example.org"}, {"userLang", language}});
    };
    EXPECT_EQ(update(std::string(5'000, 'A'), "de"), 400);
    EXPECT_EQ(update("Ann", std::string(5'000, 'd')), 400);
    EXPECT_EQ(update("Ann", "de"), 200);

    const auto translate = [&](const std::string& text) {
        return call(ann, "addToTranslateCommunity",
                    {{"userLang", "de"}, {"keyName", "OPTION_OK"}, {"stringValue", text}});
    };
    EXPECT_EQ(translate(std::string(1'001, 'x')), 400);
    EXPECT_EQ(translate(std::string(1'000, 'x')), 200);
    // Reads back what the community shows, so the bound is checked on the stored text and not only
    // on the replies.
    const Json rows = backend.callAs(ann.session, "getTopTranslationByLang", {{"userLang", "de"}});
    for (const Json& row : rows)
        EXPECT_LE(row.value("translatedValue", "").size(), 1'000u);

    // Past the largest whole number that a double holds exactly, points add nothing.
    constexpr std::int64_t largest = (std::int64_t(1) << 53) - 1;
    // The first round brings the points to 9,007,199,254,740,991. The second adds as much again
    // and must return the same number, neither a larger rounded one nor an error.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(
            backend.callAs(ann.session, "updateUserExp", {{"uid", ann.uid}, {"amount", largest}}),
            (Json{{"exp", largest}}));
    // Reads the points by another function, which shows that the capped value was stored and not
    // only returned.
    EXPECT_EQ(backend.callAs(ann.session, "getAllUserInfo", {{"uid", ann.uid}})["user"]["exp"],
              largest);
}

// The first half sends 13 malformed queries to four classes, with and without a session, which
// makes 104 requests. The second sends eight operations to three fields by two routes, which makes
// 48.
TEST_F(BackendRefusalsTest, AQueryOrAnOperationOfNoFormThatTheServerReadsIsARefusal) {
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    // The operators are ones that Parse knows, with an operand of the wrong kind, an empty list or
    // a pointer without a class, except for $nearSphere, whose point is well formed. The field "a"
    // need not exist in the class.
    const Json wheres[] = {
        {{"$and", {5}}},
        {{"$or", 5}},
        {{"$nor", {5}}},
        {{"$and", Json::array()}},
        {{"$relatedTo", 5}},
        {{"$relatedTo", {{"object", {{"__type", "Pointer"}}}, {"key", "a"}}}},
        {{"a", {{"$within", {{"$box", 5}}}}}},
        {{"a", {{"$nearSphere", {{"__type", "GeoPoint"}, {"latitude", 1}, {"longitude", 2}}}}}},
        {{"a", {{"$geoWithin", 5}}}},
        {{"a", {{"$eq", {{"__type", "Pointer"}}}}}},
        {{"a", {{"$in", 5}}}},
        {{"a", {{"$regex", 5}}}},
        {{"a", {{"$select", 5}}}},
    };
    // The answer must not depend on who asks, so a query is refused for its form alike for a
    // player and for somebody without a session.
    for (const std::string& session : {std::string(), ann.session}) {
        for (const std::string path : {"classes/ChallengeSong", "classes/LastChallengeSong",
                                       "sessions", "classes/_Session"}) {
            for (const Json& where : wheres) {
                // The query is percent-encoded, since its braces, quotes and dollar signs cannot
                // stand in an address as they are.
                const HttpResponse reply =
                    parse("GET", path + "?where=" + percentEncode(toJsonText(where)), "", session);
                EXPECT_EQ(reply.status, 400) << path << " " << where << " " << reply.body;
                EXPECT_TRUE(parseJson(reply.body).value_or(Json()).contains("error"));
            }
        }
    }
    // A well-formed $or with a comparison in it still passes, so the refusals above are not a ban
    // on operators as such.
    const std::string today = percentEncode(R"({"$or":[{"songId":"a"},{"startTime":{"$gt":1}}]})");
    EXPECT_EQ(parse("GET", "classes/ChallengeSong?where=" + today, "").status, 200);

    // Parse reaches the same user by both paths, and a rule kept on only one of them would not
    // hold.
    const std::string owners[] = {"users/" + ann.uid, "classes/_User/" + ann.uid};
    const Json pointer{{"__type", "Pointer"}, {"className", "_User"}, {"objectId", ann.uid}};
    // None of these leaves a plain text value in a text field. The Batch row wraps an AddRelation,
    // so looking at the outer operation alone would not find it.
    const Json operations[] = {
        {{"__op", "Add"}, {"objects", {"a"}}},
        {{"__op", "AddUnique"}, {"objects", {"a"}}},
        {{"__op", "Remove"}, {"objects", {"a"}}},
        {{"__op", "AddRelation"}, {"objects", {pointer}}},
        {{"__op", "RemoveRelation"}, {"objects", {pointer}}},
        {{"__op", "Batch"}, {"ops", {{{"__op", "AddRelation"}, {"objects", {pointer}}}}}},
        {{"__op", "Increment"}, {"amount", 1}},
        {{"__type", "Pointer"}},
    };
    for (const std::string& owner : owners) {
        for (const std::string field : {"username", "displayName", "facebookId"}) {
            for (const Json& operation : operations) {
                // Each body has one field, for example
                // {"username":{"__op":"Increment","amount":1}}.
                const HttpResponse reply =
                    parse("PUT", owner, toJsonText({{field, operation}}), ann.session);
                EXPECT_EQ(reply.status, 400) << owner << " " << field << " " << operation;
                EXPECT_TRUE(parseJson(reply.body).value_or(Json()).contains("error"));
            }
        }
    }
    // Delete is an operation too and is accepted for this field, so operations are not refused
    // merely for having "__op".
    EXPECT_EQ(parse("PUT", owners[0], R"({"photoUrl":{"__op":"Delete"}})", ann.session).status, 200)
        << "a photo may be removed";
}

// A user's name is the MD5 of the Facebook id it signs in with. Were Ann able to change either,
// Bo's first sign-in could find its name taken or end in her account.
TEST_F(BackendRefusalsTest, WhatTiesAnAccountToItsSignInIsNotThePlayersToChange) {
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const Json annsFields = backend.signInFields("Ann");
    const Json bosFields = backend.signInFields("Bo");
    const std::string bosId = bosFields["facebookId"];
    // Bo has no account yet, so the first row names a username that is still free. It must be
    // refused because it is not Ann's, not because it is in use.
    const Json changes[] = {
        {{"username", md5Hex(bosId)}},
        {{"username", "ann"}},
        {{"facebookId", bosId}},
        {{"googleId", "1"}},
        {{"authData", bosFields["authData"]}},
        {{"authData", {{"facebook", nullptr}}}},
    };
    for (const std::string owner : {"users/", "classes/_User/"}) {
        for (const Json& change : changes)
            EXPECT_EQ(parse("PUT", owner + ann.uid, toJsonText(change), ann.session).status, 400)
                << owner << " " << change;
    }
    // The same rule at sign-up: Cy's proof of sign-in is valid, but the username is the one that
    // belongs to Bo's id.
    Json takenName = backend.signInFields("Cy");
    takenName["username"] = md5Hex(bosId);
    EXPECT_EQ(backend.requestAs("", "POST", "users", takenName).status, 400);

    // What the app sends to its user when the name it has there is not its own.
    Json appsFields = annsFields;
    // What remains are the values that Ann's account already has. Sending them again changes
    // nothing and must therefore succeed.
    appsFields.erase("authData");
    EXPECT_EQ(parse("PUT", "classes/_User/" + ann.uid, toJsonText(appsFields), ann.session).status,
              200);
    // A status of 201 means that an account was made and 200 that an existing one was signed in
    // to. Bo's 201 shows that none of the attempts above took his place.
    EXPECT_EQ(backend.signUp("Bo").status, 201) << "nobody has taken Bo's name";
    EXPECT_EQ(backend.signUp("Ann").status, 200);
    const Json users = backend.request("GET", "classes/_User", {})["results"];
    // Ann and Bo only: Cy's refused sign-up left no user, and Ann's second sign-in did not make
    // another.
    ASSERT_EQ(users.size(), 2u);
    for (const Json& user : users) {
        // Checks the tie itself in what is stored, for each user, so that a change that was
        // accepted silently would show here.
        EXPECT_EQ(user["username"], md5Hex(user["facebookId"].get<std::string>()));
        EXPECT_EQ(user["authData"]["facebook"]["id"], user["facebookId"]);
    }
}

// Tries a token before the deletion, where it must work, and after it, where it must not. Parse
// users and identity accounts are separate, so each kind is deleted and tested by itself.
TEST_F(BackendRefusalsTest, ADeletedPlayerHasNoSessionLeftInAnyService) {
    // The second round adds Dee again after the first has deleted her, now removing her by the
    // other route.
    for (const std::string path : {"users/", "classes/_User/"}) {
        SCOPED_TRACE(path);
        const LocalBackend::Player dee = backend.addPlayer("Dee");
        const std::string picture = "SharedPictures/" + dee.uid + "/";
        // Shows that the session was good for storage. Without this, the 401 after the deletion
        // could have another cause.
        ASSERT_EQ(
            backend.upload(dee.session, picture + "before.png", LocalBackend::picture()).status,
            201);
        backend.request("DELETE", path + dee.uid, Json::object());

        EXPECT_EQ(
            backend.upload(dee.session, picture + "after.png", LocalBackend::picture()).status,
            401);
        // The same token at the Parse interface: a dead session is an error there, even for a
        // class that can be read without any session.
        EXPECT_EQ(parse("GET", "classes/ChallengeSong", "", dee.session).status, 400);
        // Looks at the stored sessions as well, since a row could remain though its token is no
        // longer accepted.
        const Json sessions = backend.request("GET", "classes/_Session", {})["results"];
        for (const Json& session : sessions)
            EXPECT_NE(session["user"].value("objectId", ""), dee.uid);
    }

    const LocalBackend::IdentityAccount dee = backend.addIdentityAccount("Dee");
    const std::string name = "Users/" + dee.localId + "/displayName";
    ASSERT_EQ(backend.database("PUT", name, "Dee", dee.idToken).status, 200);
    const Deployment::Identity& identity = backend.deployment().identity;
    // The account deletes itself with its own token, as the identity service requires, and that
    // same token is tried again below.
    const HttpResponse deleted = backend.fetch(
        {.method = "POST",
         .url = withQuery(identity.url + "identitytoolkit/v3/relyingparty/deleteAccount",
                          {{"key", identity.apiKey}}),
         .body = toJsonText({{"idToken", dee.idToken}})});
    ASSERT_EQ(deleted.status, 200) << deleted.body;
    // The token was issued before the deletion and would still look valid by itself, so the
    // database has to notice that its account is gone.
    EXPECT_EQ(backend.database("PUT", name, "Dee", dee.idToken).status, 401);
}

// After the requests have finished, each session must either belong to a user that exists or be
// refused. Which of the two happens depends on timing, so the test accepts both but nothing
// between them.
TEST_F(BackendRefusalsTest, ASignInThatRacesTheDeletionOfItsUserLeavesNoSessionOfNobody) {
    const Deployment::Backend& keys = backend.deployment().backend;
    const auto toParse = [&](const std::string& method, const std::string& path, const Json& body,
                             const std::string& key) {
        // An empty key means an app's request with the REST key. With a key given, the request
        // goes with master rights, which the deletion uses.
        const bool isMaster = !key.empty();
        return HttpRequest{.method = method,
                           .url = keys.url + path,
                           .headers = {{"X-Parse-Application-Id", keys.applicationId},
                                       {isMaster ? "X-Parse-Master-Key" : "X-Parse-REST-API-Key",
                                        isMaster ? key : keys.restKey},
                                       {"Content-Type", "application/json"}},
                           .body = toJsonText(body)};
    };
    // Asks for the user by id and looks for "objectId" in the answer, so an error answer counts as
    // not there.
    const auto isThere = [&](const std::string& uid) {
        return backend.request("GET", "classes/_User/" + uid, Json()).contains("objectId");
    };
    // A sign-in meets the deletion only now and then, so that it takes a few trials.
    for (int trial = 0; trial < 8; ++trial) {
        // A new name for each trial keeps it independent of accounts that earlier trials left
        // behind.
        const std::string name = "Dee" + std::to_string(trial);
        const LocalBackend::Player dee = backend.addPlayer(name);
        // Six identical sign-ins with the deletion put at index 2, so two stand before it and four
        // after it. A sign-in that comes late may make a new account of the same name, which is
        // allowed.
        std::vector<HttpRequest> requests(6,
                                          toParse("POST", "users", backend.signInFields(name), {}));
        requests.insert(requests.begin() + 2,
                        toParse("DELETE", "users/" + dee.uid, Json::object(), backend.masterKey()));
        // Begins with the session that Dee had before the race, which the deletion must end as
        // well.
        std::vector<std::string> sessions{dee.session};
        for (const HttpResponse& reply : backend.fetchAll(requests)) {
            const Json answer = parseJson(reply.body).value_or(Json());
            // A refused sign-in and the deletion's answer have no token and are passed over.
            if (answer.contains("sessionToken"))
                sessions.push_back(answer["sessionToken"]);
        }

        for (const std::string& session : sessions) {
            const HttpResponse me = parse("GET", "sessions/me", "", session);
            const Json answer = parseJson(me.body).value_or(Json());
            // The user is taken from the session's own answer and not from dee.uid, because the
            // session may rightly belong to an account made after the deletion.
            if (me.status == 200) {
                EXPECT_TRUE(isThere(answer["user"].value("objectId", "")))
                    << "trial " << trial << ": the session of a user who is gone\n"
                    << me.body;
            } else {
                EXPECT_EQ(answer.value("code", 0), 209) << me.body;
            }
        }
        // Covers sessions whose token appeared in no reply, which the loop above could not try.
        const Json left = backend.request("GET", "classes/_Session", {});
        for (const Json& session : left["results"])
            EXPECT_TRUE(isThere(session["user"].value("objectId", ""))) << "trial " << trial;
    }
}

// The limit of one new account is used up at the start, so the status tells how far a sign-up got:
// 429 means that the address was understood and met the limit, 400 that its form was refused. A
// success would mean that a spelling had gone round the limit.
TEST(BackendAddressesTest, EveryAddressReachesItsRouteInOneFormBeforeAnyGuard) {
    LocalBackend backend(date, "DE", {{"accountsPerHour", 1}});
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    ASSERT_EQ(backend.signUp("Bo").status, 429) << "the sign-ups of the address are used up";
    const Deployment& deployment = backend.deployment();
    // Sends the path exactly as given. An HTTP client might resolve "/x/../" or drop "#" and what
    // follows, and the row would then test something else.
    const auto send = [&](const std::string& method, const std::string& path,
                          const std::string& body, const std::string& session = {}) {
        NameValuePairs headers = {{"X-Parse-Application-Id", deployment.backend.applicationId},
                                  {"X-Parse-REST-API-Key", deployment.backend.restKey},
                                  {"Content-Type", "application/json"},
                                  {"Content-Length", std::to_string(body.size())}};
        if (!session.empty())
            headers.emplace_back("X-Parse-Session-Token", session);
        return Wire(portOf(deployment.backend.url))
            .exchange(head(method, path, headers) + body, 5s);
    };

    // Each sign-up is of a new player, whom no earlier row may have made.
    int players = 0;
    // The number goes up with each call, so even a sign-up that succeeded by mistake could not
    // turn a later row into a sign-in to a known account, which the limit would let through.
    const auto newPlayer = [&] { return backend.signInFields("Cy" + std::to_string(++players)); };
    // Doubled slashes, dot segments, a broken percent code, a fragment and a full address are
    // refused. Capitals, one slash at the end and encoded letters are other spellings of the same
    // route: "%70arse" is "parse" and "%5FUser" is "_User".
    const struct {
        std::string path;
        int status;
    } signUps[] = {
        {"/parse//users", 400},        {"/parse//classes/_User", 400},
        {"//parse/users", 400},        {"/parse/users//", 400},
        {"/parse/./users", 400},       {"/parse/%2e/users", 400},
        {"/parse/x/../users", 400},    {"/parse/us%zzers", 400},
        {"/parse/users#", 400},        {"http://127.0.0.1/parse/users", 400},
        {"/Parse/users", 429},         {"/PARSE/classes/_User", 429},
        {"/%70arse/users", 429},       {"/parse/%75sers", 429},
        {"/parse/USERS", 429},         {"/parse/users/", 429},
        {"/parse/Classes/_User", 429}, {"/parse/classes/%5FUser", 429},
    };
    for (const auto& [path, status] : signUps) {
        const Answer reply = send("POST", path, toJsonText(newPlayer()));
        EXPECT_EQ(reply.status, status) << path << "\n" << reply.body;
        // A session token in the body would mean that a user was signed in, whatever the status
        // says.
        EXPECT_THAT(reply.body, Not(HasSubstr("sessionToken"))) << path;
    }
    const std::string batchedPaths[] = {"/parse/users", "/parse//users", "/parse/x/../users",
                                        "/parse/classes/%5FUser", "/parse/USERS"};
    // Five inner paths in three outer ones make 15 requests. A sign-up inside a batch is refused
    // with 400 rather than 429, so it is turned away before the limit is asked.
    for (const std::string& inner : batchedPaths) {
        const Json batch{
            {"requests", {{{"method", "POST"}, {"path", inner}, {"body", newPlayer()}}}}};
        for (const std::string outer : {"/parse/batch", "/parse//batch", "/parse/Batch/"}) {
            const Answer reply = send("POST", outer, toJsonText(batch));
            EXPECT_EQ(reply.status, 400) << outer << " with " << inner << "\n" << reply.body;
            EXPECT_THAT(reply.body, Not(HasSubstr("sessionToken")));
        }
    }

    const std::string mail = R"({"email":"ann@example.org"})";
    // These routes are refused even in their plain form, so another spelling must give the same
    // 400 and not reach a handler behind the refusal.
    const std::string refusedRoutes[] = {
        "/parse//files/hello.txt",       "/parse/%66iles/hello.txt",
        "/Parse/Files/hello.txt",        "/parse/files/hello.txt/",
        "/parse//requestPasswordReset",  "/parse/REQUESTPASSWORDRESET",
        "/parse/%72equestPasswordReset", "/parse//verificationEmailRequest",
    };
    for (const std::string& path : refusedRoutes) {
        const Answer reply = send("POST", path, mail, ann.session);
        EXPECT_EQ(reply.status, 400) << path << "\n" << reply.body;
        EXPECT_THAT(reply.body, HasSubstr("\"error\"")) << path;
    }
    // A depth of 100 is too much for this route, and the word "nested" shows that the depth was
    // the reason. The capital in "/Parse" must not lead to a looser bound.
    const Answer deep = send("POST", "/Parse/functions/checkServerAlive", nested(100));
    EXPECT_EQ(deep.status, 400) << "the body's bound is that of the one form";
    EXPECT_THAT(deep.body, HasSubstr("nested"));

    // The forms that the app sends, and other spellings of them, reach their routes.
    const std::string database = pathOf(deployment.database.url);
    const std::string storage = pathOf(deployment.storage.url) + "Songs/";
    // The doubled slash is refused here as well, while "%44ownloadLink" and "ode_to_joy%2Ermid"
    // are read as the names they encode.
    const struct {
        std::string method, path;
        int status;
    } reached[] = {
        {"POST", "/parse/functions/checkServerAlive", 200},
        {"POST", "/PARSE/functions/checkServerAlive", 200},
        {"GET", database + ".json?auth=" + backend.databaseSecret(), 200},
        {"GET", database + "DownloadLink/Soundfont.json", 200},
        {"GET", database + "DownloadLink/Soundfont/.json", 200},
        {"GET", database + "%44ownloadLink/Soundfont.json", 200},
        {"GET", database + "DownloadLink//Soundfont.json", 400},
        {"GET", storage + song + "/" + song, 200},
        {"GET", storage + "ode_to_joy%2Ermid/" + song, 200},
    };
    for (const auto& [method, path, status] : reached) {
        // The function needs a JSON body, and the GET requests send none, for which send() states
        // a length of 0.
        const std::string body = method == "POST" ? "{}" : "";
        EXPECT_EQ(send(method, path, body).status, status) << method << " " << path;
    }
    // Only Ann is there, so none of the sign-ups above made a user, alone or in a batch.
    EXPECT_EQ(backend.request("GET", "classes/_User", {})["results"].size(), 1u);
}

// Six equal sign-ins of a person without an account are sent at once. Whichever comes first makes
// the account, and the others must find it rather than fail or make a second one.
TEST(BackendAccountsTest, FirstSignInsOfOnePersonAtOnceMakeOneAccount) {
    LocalBackend backend(date);
    const Deployment::Identity& identity = backend.deployment().identity;
    const std::string operation =
        pathOf(identity.url) +
        "identitytoolkit/v3/relyingparty/verifyAssertion?key=" + identity.apiKey;
    // The requests of one person arrive together, connected first; a few people, since two
    // requests meet at the database only now and then.
    for (const std::string name : {"Ann", "Bo", "Cy", "Di", "Ed"}) {
        // The token comes from the fields of a Parse sign-in, though no Parse account is made
        // here. It stands for the same person in all six requests.
        const std::string token =
            backend.signInFields(name)["authData"]["facebook"]["access_token"];
        // The form is encoded first and then placed as one string into the JSON body, so the two
        // encodings are nested: {"postBody":"access_token=...&providerId=facebook.com"}.
        const std::string body = toJsonText(
            {{"postBody", encodeQuery({{"access_token", token}, {"providerId", "facebook.com"}})}});
        const std::string request = head("POST", operation,
                                         {{"Content-Type", "application/json"},
                                          {"Content-Length", std::to_string(body.size())}}) +
                                    body;
        std::vector<std::unique_ptr<Wire>> connections;
        for (int i = 0; i < 6; ++i)
            connections.push_back(std::make_unique<Wire>(portOf(identity.url)));
        // Sized before the threads start. Each thread writes only its own element and the vector
        // does not grow meanwhile, so no lock is needed.
        std::vector<Answer> replies(connections.size());
        {
            // A jthread joins when it is destroyed, so the end of this block waits for all the
            // replies. Reading them inside the block would be a data race.
            std::vector<std::jthread> senders;
            for (std::size_t i = 0; i < connections.size(); ++i)
                senders.emplace_back(
                    [&, i] { replies[i] = connections[i]->exchange(request, 10s); });
        }
        std::set<std::string> accounts;
        for (const Answer& reply : replies) {
            EXPECT_EQ(reply.status, 200) << name << "\n" << reply.body;
            std::smatch localId;
            // A reply without an id adds nothing to the set. If none had one, the size would be 0
            // and the check below would fail as well.
            if (std::regex_search(reply.body, localId, std::regex(R"re("localId":"([^"]+)")re")))
                accounts.insert(localId[1]);
        }
        EXPECT_EQ(accounts.size(), 1u) << name;
    }
}

// A sign-in that loses the race must get a 400 and not a server error, and a token given out just
// before the deletion must be worthless after it.
TEST(BackendAccountsTest, AnIdentitySignInThatRacesTheDeletionOfItsAccountFailsPlainly) {
    // The raised limit keeps the sign-ups of the trials from being refused for their number.
    LocalBackend backend(date, "DE", {{"accountsPerHour", 1000}});
    const Deployment::Identity& identity = backend.deployment().identity;
    const auto operation = [&](const std::string& name, const Json& body) {
        return HttpRequest{.method = "POST",
                           .url = identity.url + "identitytoolkit/v3/relyingparty/" + name +
                                  "?key=" + identity.apiKey,
                           .headers = {{"Content-Type", "application/json"}},
                           .body = toJsonText(body)};
    };
    // A password takes a while to check, and the deletion comes meanwhile.
    for (int trial = 0; trial < 4; ++trial) {
        const Json password{{"email", "dee" + std::to_string(trial) + "@example.org"},
                            {"password", "secret12"}};
        const HttpResponse made = backend.fetch(operation("signupNewUser", password));
        ASSERT_EQ(made.status, 200) << made.body;
        // Two password checks stand before the deletion and four after it, as the deletion goes in
        // at index 2.
        std::vector<HttpRequest> requests(6, operation("verifyPassword", password));
        requests.insert(
            requests.begin() + 2,
            operation("deleteAccount", {{"idToken", Json::parse(made.body)["idToken"]}}));
        // fetchAll has returned all the replies by now, the deletion's among them, so a token
        // found here is tried only after the account is gone.
        for (const HttpResponse& reply : backend.fetchAll(requests)) {
            EXPECT_THAT(reply.status, testing::AnyOf(200, 400)) << reply.body;
            const Json answer = parseJson(reply.body).value_or(Json());
            // Refused sign-ins have no token to try.
            if (!answer.contains("idToken"))
                continue;
            EXPECT_EQ(backend
                          .database("PUT", "Users/" + answer.value("localId", "") + "/n", 1,
                                    answer["idToken"])
                          .status,
                      401)
                << "the token of an account that is gone";
        }
    }
}

// The guest, Ann and Bo use up the three accounts of the hour, so Cy is the fourth and is refused.
// The limit is shared because the first of them came by the identity service and the others by
// Parse.
TEST(BackendAccountsTest, ParseSignUpsShareTheIdentityServicesLimitOfNewAccounts) {
    constexpr EpochMilliseconds hour = 3'600'000;
    LocalBackend backend(date, "DE", {{"accountsPerHour", 3}});
    const Deployment::Identity& identity = backend.deployment().identity;
    const auto guestAccount = [&] {
        return backend.fetch(
            {.method = "POST",
             .url = withQuery(identity.url + "identitytoolkit/v3/relyingparty/signupNewUser",
                              {{"key", identity.apiKey}}),
             .body = "{}"});
    };
    // Compares with the lower-case header name. A reply without the header gives 0, which fails
    // the lower bound below.
    const auto retryAfter = [](const HttpResponse& reply) {
        for (const auto& [name, value] : reply.headers)
            if (name == "retry-after")
                return std::stoi(value);
        return 0;
    };

    ASSERT_EQ(guestAccount().status, 200);
    backend.addPlayer("Ann");
    ASSERT_EQ(backend.signUp("Bo").status, 201);
    const HttpResponse refused = backend.signUp("Cy");
    EXPECT_EQ(refused.status, 429);
    // The wait is in seconds. The accounts were made moments ago, so nearly the whole hour of
    // 3,600 seconds must remain; a value in milliseconds or a fixed short wait would fall outside.
    EXPECT_GT(retryAfter(refused), 3000);
    EXPECT_LE(retryAfter(refused), 3600);
    EXPECT_EQ(parseJson(refused.body).value_or(Json()).value("code", 0), 155) << refused.body;
    EXPECT_EQ(backend.signUp("Ann").status, 200) << "a known account still signs in";
    EXPECT_EQ(guestAccount().status, 429) << "the limit is one for both";
    // A sign-up in a batch gets 400 while the limit is used up, so a batch is no way round it.
    const Json batch{
        {"requests", {{{"method", "POST"}, {"path", "/parse/users"}, {"body", {{"a", 1}}}}}}};
    EXPECT_EQ(backend.requestAs("", "POST", "batch", batch).status, 400);

    // One minute past the hour, so that the earlier accounts no longer count, even though the
    // clock may have run on a little between them.
    backend.setDate(date + hour + 60'000);
    EXPECT_EQ(backend.signUp("Cy").status, 201);
}

// Sends eight requests at a limit of three and hangs up after each. Exactly three things must be
// made: the work goes on without its client, and the limit counts it although no reply could be
// delivered.
TEST(BackendAccountsTest, WhatARequestMakesCountsThoughItsClientHangsUpOnceItIsSent) {
    constexpr EpochMilliseconds hour = 3'600'000;
    constexpr int limit = 3;
    // The two request limits are raised so that only the limits on new accounts and guest pictures
    // can refuse. The test polls the backend often while it waits.
    LocalBackend backend(date, "DE",
                         {{"accountsPerHour", limit},
                          {"guestPicturesPerHour", limit},
                          {"requestsPerMinute", 1'000'000},
                          {"parseRequestsPerMinute", 1'000'000}});
    const Deployment& deployment = backend.deployment();
    const Deployment::Identity& identity = deployment.identity;
    const auto identityOperation = [&](const std::string& operation) {
        return identity.url + "identitytoolkit/v3/relyingparty/" + operation +
               "?key=" + identity.apiKey;
    };
    // Takes the headers by value because it appends the length, and the caller's list is used
    // again for other requests.
    const auto raw = [](const std::string& method, const std::string& url, const std::string& body,
                        NameValuePairs headers) {
        headers.emplace_back("Content-Length", std::to_string(body.size()));
        return head(method, pathOf(url), headers) + body;
    };
    const NameValuePairs json = {{"Content-Type", "application/json"}};
    const NameValuePairs parseHeaders = {
        {"X-Parse-Application-Id", deployment.backend.applicationId},
        {"X-Parse-REST-API-Key", deployment.backend.restKey},
        {"Content-Type", "application/json"}};

    const auto email = [](int i) { return "p" + std::to_string(i) + "@example.org"; };
    const auto passwordBody = [&](int i) {
        return toJsonText({{"email", email(i)}, {"password", "secret12"}});
    };
    // Nothing here lists identity accounts, so one is counted by whether its password signs in.
    // The address and password are built from the same number as in the sign-up.
    const auto signsIn = [&](int i) {
        return backend
                   .fetch({.method = "POST",
                           .url = identityOperation("verifyPassword"),
                           .headers = json,
                           .body = passwordBody(i)})
                   .status == 200;
    };
    const auto users = [&] {
        return int(backend.request("GET", "classes/_User", {})["results"].size());
    };
    const Path guests = backend.dataFolder() / "storage/SharedPictures/guests";
    // The folder may not exist until the first picture is stored, and a directory iterator would
    // throw on it, so its absence counts as 0.
    const auto guestPictures = [&] {
        return exists(guests) ? int(std::distance(std::filesystem::directory_iterator(guests), {}))
                              : 0;
    };
    // Pads the number with zeros to 32 characters: 17 becomes 30 zeros and "17". A number thus
    // always gives the same name, and different numbers give different ones.
    const auto guestPath = [](int i) {
        const std::string name = std::to_string(i);
        return "SharedPictures/guests/" + std::string(32 - name.size(), '0') + name + ".png";
    };

    // One row for each kind of thing with a limit. Functions stand in the row because the kinds
    // are sent, counted and requested again in different ways.
    const struct {
        std::string what;
        /// The i-th request that makes something, as it goes on the wire.
        std::function<std::string(int)> request;
        /// What the operator counts of what such requests made, or of the `count` from `first` on.
        std::function<int(int first, int count)> made;
        /// The status of one more such request, made as the app makes it.
        std::function<int(int)> next;
        int refused;
    } cases[] = {
        {"an identity sign-up",
         [&](int i) {
             return raw("POST", identityOperation("signupNewUser"), passwordBody(i), json);
         },
         [&](int first, int count) {
             // Counts only the numbers of this case, by trying to sign in with each. The other two
             // cases count all there is and ignore the range, which is why the loop below
             // subtracts the count from before.
             int made = 0;
             for (int i = first; i < first + count; ++i)
                 made += signsIn(i);
             return made;
         },
         [&](int i) {
             return backend
                 .fetch({.method = "POST",
                         .url = identityOperation("signupNewUser"),
                         .headers = json,
                         .body = passwordBody(i)})
                 .status;
         },
         429},
        {"a Parse sign-up",
         [&](int i) {
             return raw("POST", deployment.backend.url + "users",
                        toJsonText(backend.signInFields("Hang" + std::to_string(i))), parseHeaders);
         },
         [&](int, int) { return users(); },
         [&](int i) { return backend.signUp("Hang" + std::to_string(i)).status; }, 429},
        {"a guest's picture",
         [&](int i) {
             return raw("PUT", deployment.storage.url + guestPath(i), LocalBackend::picture(), {});
         },
         [&](int, int) { return guestPictures(); },
         [&](int i) { return backend.upload("", guestPath(i), LocalBackend::picture()).status; },
         429},
    };
    // Runs on through all the cases, so no number is used twice. A case takes eight for the
    // hang-ups and one for the last request: 0 to 8, then 9 to 17, then 18 to 26.
    int next = 0;
    EpochMilliseconds now = date;
    for (const auto& [what, request, made, nextStatus, refused] : cases) {
        SCOPED_TRACE(what);
        constexpr int sent = 8;
        const int first = next;
        const int before = made(first, sent);
        // Hangs up without reading a reply, so what became of the request can be learned only from
        // the counts.
        for (int i = 0; i < sent; ++i)
            Wire(portOf(deployment.backend.url)).hangUpAfter(request(next++));
        // The server goes on with each request after its client has gone.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Waits until the three are made, for at most 10 seconds. The work goes on in the
        // background, so a single look right after sending could come too early.
        while (made(first, sent) - before < limit && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(100ms);
        // The loop above ends as soon as the limit is reached. This pause gives surplus requests
        // time to make something, so that a fourth would be counted.
        std::this_thread::sleep_for(500ms);
        EXPECT_EQ(made(first, sent) - before, limit);
        // A request whose client stays must now be refused, so those whose clients left did count.
        EXPECT_EQ(nextStatus(next++), refused) << "the limit is used up";
        // Identity and Parse sign-ups draw on one limit, so the second case would start with
        // nothing left without moving the clock past the hour.
        now += hour + 60'000;
        backend.setDate(now);
    }
}

// Three kinds of body are tried: one that never ends, one that states too great a length, and one
// that stops arriving. In each case the server must answer by itself and close the connection
// instead of waiting for the rest.
TEST(BackendBodiesTest, ABodyIsBoundedAsItArrivesAndClosesItsConnection) {
    LocalBackend backend(date, "DE", {{"bodySeconds", 1}});
    const Deployment& deployment = backend.deployment();
    const int port = portOf(deployment.storage.url);
    const std::string guestPicture =
        pathOf(deployment.storage.url) + "SharedPictures/guests/" + std::string(32, 'a') + ".png";
    // One chunk of a chunked body: its size in hexadecimal, 0x10000 or 65,536 bytes, then that
    // many letters. As the closing chunk of size 0 is not sent, the body has no end and states no
    // length.
    const std::string chunk = std::string("10000\r\n") + std::string(0x10000, 'x') + "\r\n";
    // The limit belongs to the route: the database takes four times as much as the other two. All
    // three are reached through the one port above.
    const struct {
        std::string path;
        std::int64_t limit;
    } routes[] = {
        {guestPicture, mebibyte},
        {pathOf(deployment.database.url) + "Users/x.json", 4 * mebibyte},
        {pathOf(deployment.backend.url) + "functions/checkServerAlive", mebibyte},
    };
    for (const auto& [path, limit] : routes) {
        SCOPED_TRACE(path);
        const Answer endless = Wire(port).sendUntilClosed(
            head("PUT", path, {{"Transfer-Encoding", "chunked"}}), 10s, chunk);
        EXPECT_EQ(endless.status, 413) << endless.body;
        EXPECT_TRUE(endless.isClosed);
        EXPECT_LT(endless.took, 5s);
        // The client can have written more than the server read, as the system buffers data on
        // both sides. For a limit of 1 MiB this allows just under 65 MiB, which still shows that
        // reading stopped.
        EXPECT_LT(std::int64_t(endless.sent), limit + 64 * mebibyte)
            << "what the connection buffers";

        // One byte too many, 1,048,577 for a limit of 1 MiB. Only the head is sent, so the 413
        // must come from the stated length alone.
        const std::string stated = std::to_string(limit + 1);
        const Answer toldTooLong =
            Wire(port).sendUntilClosed(head("PUT", path, {{"Content-Length", stated}}), 5s);
        EXPECT_EQ(toldTooLong.status, 413) << "before any of the body";
        EXPECT_TRUE(toldTooLong.isClosed);
    }

    // States 100 bytes and sends four. With bodySeconds at 1 the server must give up after about a
    // second, and the bound of three seconds leaves room for a slow machine.
    const Answer slow = Wire(port).sendUntilClosed(
        head("PUT", guestPicture, {{"Content-Length", "100"}}) + "\x89PNG", 5s);
    EXPECT_EQ(slow.status, 408);
    EXPECT_TRUE(slow.isClosed);
    EXPECT_LT(slow.took, 3s);
}

// A body for the realtime database keeps to what its sender may write, the operator's bound or a
// player's, whether it states its length or not.
TEST(BackendBodiesTest, ADatabaseBodyKeepsToTheBoundOfItsSender) {
    LocalBackend backend(date);
    const LocalBackend::IdentityAccount player = backend.addIdentityAccount("Ann");
    const std::string database = pathOf(backend.deployment().database.url);
    // Makes a JSON string with its quotes, so the body is two bytes longer than the argument:
    // text(9'000) has 9,002 bytes.
    const auto text = [](std::size_t bytes) { return '"' + std::string(bytes, 'x') + '"'; };
    const std::string bio = "Users/" + player.localId + "/bio";
    // A player's bound applies to anyone who is not the operator: a player, nobody at all, and a
    // secret with one letter too many. The operator's lies higher, between the 3,000,002 bytes
    // that pass and the 5,000,002 that do not.
    const struct {
        std::string path;
        std::string auth;
        std::string json;
        int status;
    } rows[] = {
        {bio, player.idToken, text(9'000), 200},
        {bio, player.idToken, text(300'000), 413},
        {"Long", player.idToken, text(300'000), 413},
        {"Long", "", text(300'000), 413},
        {"Long", backend.databaseSecret() + "x", text(300'000), 413},
        {"Long", backend.databaseSecret(), text(3'000'000), 200},
        {"Long", backend.databaseSecret(), text(5'000'000), 413},
    };
    char size[32];
    for (const auto& row : rows) {
        // A chunk's size is written in hexadecimal: 9,002 bytes give "232a".
        std::snprintf(size, sizeof size, "%zx", row.json.size());
        // The whole text as one chunk, followed by the chunk of size 0 that ends the body. The
        // parentheses matter: a char array and a literal cannot be added, so a std::string must
        // come first.
        const std::string chunked = size + ("\r\n" + row.json) + "\r\n0\r\n\r\n";
        const std::string path = database + row.path + ".json?auth=" + row.auth;
        // A chunked body states no length, so its size is known only while it arrives. The outcome
        // must be the same as for a stated length.
        for (const bool isChunked : {false, true}) {
            SCOPED_TRACE(row.path + " of " + std::to_string(row.json.size()) + " bytes" +
                         (isChunked ? ", chunked" : ""));
            const NameValuePairs headers = {
                isChunked ? std::pair{"Transfer-Encoding", "chunked"}
                          : std::pair{"Content-Length", std::to_string(row.json.size())}};
            const Answer reply =
                Wire(portOf(backend.deployment().database.url))
                    .exchange(head("PUT", path, headers) + (isChunked ? chunked : row.json), 5s);
            EXPECT_EQ(reply.status, row.status) << reply.body.substr(0, 300);
            // The operator's refusal is for the other bound, so only the rest must name the
            // 262,144 bytes of a player.
            if (row.status == 413 && row.auth != backend.databaseSecret()) {
                EXPECT_THAT(reply.body, HasSubstr("a player's write holds at most 262144 bytes"));
            }
        }
    }
    // The write of 5,000,000 letters came after the one of 3,000,000 to the same place, so this
    // value shows that a refused body replaced nothing, not even in part.
    EXPECT_EQ(backend.databaseValue("Long").get<std::string>().size(), 3'000'000u);
}

// Both links must start with the address that serves the flags, so that the test backend gives out
// pages of its own, and the pages must really be there and name the app.
TEST(BackendDeploymentTest, TheDeploymentNamesTheAppsPagesInTheStoreAndOnTheSocialNetwork) {
    LocalBackend backend(date);
    const Deployment::Links& links = backend.deployment().links;
    for (const std::string& page : {links.storePage, links.socialPage}) {
        // Ends the test before the fetch if a link leads elsewhere, so that no request goes to an
        // outside server.
        ASSERT_THAT(page, StartsWith(backend.deployment().country.flagsUrl));
        const HttpResponse reply = backend.fetch({.url = page});
        EXPECT_EQ(reply.status, 200) << page;
        EXPECT_THAT(reply.body, HasSubstr("Violin Virelle"));
    }
}

} // namespace
} // namespace virelle::test
