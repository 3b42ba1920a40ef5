/*
 * Sends a local backend requests in the forms of the app and in many others, and checks which of
 * them the door in front of its services turns away. A refusal by the door is known by the start
 * of its message, so the tests can tell it from an error of the route behind it. Most tests share
 * one backend, one player and one identity account, and must leave these usable for the tests that
 * follow. Well-formed requests go through the backend's own client, while odd headers and methods
 * are written straight to the socket.
 */
#include "engine/net/Url.h"
#include "support/LocalBackend.h"
#include "support/Wire.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <array>
#include <memory>

namespace virelle::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using namespace std::chrono_literals;

constexpr EpochMilliseconds date{1'790'000'000'000};
constexpr char song[] = "ode_to_joy.rmid";
// Compared as a prefix, so the reason after the colon is free to change.
constexpr char doorRefusal[] = "Not a request of the app: ";

/// A JSON text nested that deep: [[[...]]].
std::string nested(int depth) {
    // A depth of 2 gives [[]]; a depth of 0 gives an empty text, which is no JSON. The round
    // brackets matter, as braces would make a list of characters.
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

// The checksum that ends a gzip stream, taken bit by bit from the lowest. The bytes are read as
// unsigned, since a negative char would spread its sign over the upper bits of the sum.
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        // 0 - (crc & 1) is 0 when the low bit is clear and wraps to all ones when it is set, so
        // the constant is mixed in just for a set bit.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// Gives the lowest bytes first, so 0x0102 in two bytes is 02 01. Higher bytes that do not fit are
// dropped, and the count may be 4 at most, the width of the value.
std::string littleEndian(std::uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i)
        text += char((value >> (8 * i)) & 0xFF);
    return text;
}

/// The text as a gzip stream of one stored block, which any reader of gzip inflates. Its header
/// names the file `"`, so that a reader of its bytes as JSON takes all that follows for a text.
std::string gzipped(const std::string& text) {
    // A stored block gives its length in 16 bits, so the text may have at most 65,535 bytes.
    const auto size = std::uint32_t(text.size());
    // The 13 is needed because the literal holds zero bytes, at which it would otherwise end. They
    // are the ten bytes of the fixed header, the file name with its closing zero, and the mark of
    // a last, stored block. The length and its complement follow, then the text, then its checksum
    // and size.
    return std::string("\x1f\x8b\x08\x08\x00\x00\x00\x00\x00\xff\"\0\x01", 13) +
           littleEndian(size, 2) + littleEndian(~size & 0xFFFF, 2) + text +
           littleEndian(crc32(text), 4) + littleEndian(size, 4);
}

/// Whether an answer is a refusal of the door, in the service's form: Parse's `error` or the
/// identity service's `error.message`.
bool isDoorRefusal(const std::string& body) {
    const Json answer = parseJson(body).value_or(Json());
    // For {"error":{"message":"m"}} this is m, for {"error":"m"} the error itself. Both arms yield
    // a new value, which the reference keeps alive to the end of the function.
    const Json& error = answer.contains("error") && answer["error"].is_object()
                            ? answer["error"].value("message", Json())
                            : answer.value("error", Json());
    // The kind is tested first, since get would throw on anything but a text.
    return error.is_string() && error.get<std::string>().starts_with(doorRefusal);
}

// Weaker than isDoorRefusal: it holds for an error of the door and for one of the route alike. A
// body that is not JSON becomes null here and so gives false.
bool isJsonError(const std::string& body) {
    const Json answer = parseJson(body).value_or(Json());
    return answer.is_object() && answer.contains("error");
}

// One backend for the suite: each case is refused before it changes anything.
struct BackendDoorTest : ::testing::Test {
    // The backend comes first, since the player and the account are made by it. The high limit
    // keeps the hundreds of requests of this suite from being answered with 429 in place of the
    // status under test.
    static void SetUpTestSuite() {
        backend = std::make_unique<LocalBackend>(
            date, "DE", LocalBackend::Limits{{"parseRequestsPerMinute", 1'000'000}});
        ann = std::make_unique<LocalBackend::Player>(backend->addPlayer("Ann"));
        guest = std::make_unique<LocalBackend::IdentityAccount>(backend->addIdentityAccount());
    }
    // Taken down in the reverse order, so that the backend outlives what was made from it.
    static void TearDownTestSuite() {
        guest.reset();
        ann.reset();
        backend.reset();
    }

    /// A request to the Parse interface with the app's keys, and Ann's session if asked for.
    static HttpResponse parse(const std::string& method, const std::string& path,
                              const std::string& body, bool withSession = true) {
        // An empty session stands for a request without one, as a sign-up sends it.
        return backend->fetch(
            backend->parseRequest(withSession ? ann->session : "", method, path, body));
    }
    // The key goes into the query and the operation into the path, so an unknown operation is just
    // another path.
    static HttpResponse identity(const std::string& operation, const Json& body) {
        const Deployment::Identity& service = backend->deployment().identity;
        return backend->fetch(
            {.method = "POST",
             .url = withQuery(service.url + "identitytoolkit/v3/relyingparty/" + operation,
                              {{"key", service.apiKey}}),
             .headers = {{"Content-Type", "application/json"}},
             .body = toJsonText(body)});
    }
    /// The raw request to the server, with the Parse keys and the headers given.
    static Answer raw(const std::string& method, const std::string& path, const std::string& body,
                      const std::string& headers) {
        const Deployment::Backend& keys = backend->deployment().backend;
        // The given headers must each end in \r\n, because Content-Length follows them directly.
        // The length counts bytes, so bodies with zero bytes arrive whole. No session is sent
        // unless the headers bring one.
        const std::string head =
            requestHead(method, path,
                        "X-Parse-Application-Id: " + keys.applicationId +
                            "\r\nX-Parse-REST-API-Key: " + keys.restKey + "\r\n" + headers +
                            "Content-Length: " + std::to_string(body.size()) + "\r\n");
        return Wire(portOf(keys.url)).exchange(head + body, 5s);
    }
    // The result begins with a question mark, so it has to come first in a query, and further
    // parameters are joined to it with &.
    static std::string where(const std::string& query) { return "?where=" + percentEncode(query); }

    static std::unique_ptr<LocalBackend> backend;
    static std::unique_ptr<LocalBackend::Player> ann;
    static std::unique_ptr<LocalBackend::IdentityAccount> guest;
};

// Static members that are not inline need these definitions outside the class. They stay empty
// until SetUpTestSuite runs.
std::unique_ptr<LocalBackend> BackendDoorTest::backend;
std::unique_ptr<LocalBackend::Player> BackendDoorTest::ann;
std::unique_ptr<LocalBackend::IdentityAccount> BackendDoorTest::guest;

TEST_F(BackendDoorTest, AnEncodingOrACharsetThatTheAppNeverSendsIsRefusedBeforeTheBodyIsRead) {
    // Given as a path with its key, since raw takes no URL and writes straight to the backend's
    // port.
    const std::string identityPath =
        "/identity/identitytoolkit/v3/relyingparty/getAccountInfo?key=" +
        backend->deployment().identity.apiKey;
    // The gzip bodies are valid streams, and their content is mostly what the route would accept,
    // so the refusal has to come from the header. The cases also vary its form: a list of
    // encodings, capitals, and a charset in quotes. The body of eight bytes is [[]] in UTF-16, and
    // its length is spelled out because every second byte is zero.
    const struct {
        std::string path, body, headers;
    } cases[] = {
        {"/parse/functions/checkServerAlive", gzipped(nested(40)), "Content-Encoding: gzip\r\n"},
        {"/parse/functions/checkServerAlive", gzipped("{}"), "Content-Encoding: gzip\r\n"},
        {"/parse/functions/checkServerAlive", "{}", "Content-Encoding: deflate, identity\r\n"},
        {"/parse/users", gzipped("{}"), "Content-Encoding: GZIP\r\n"},
        {"/parse/functions/checkServerAlive", std::string("[\0[\0]\0]\0", 8),
         "Content-Type: application/json; charset=utf-16le\r\n"},
        {"/parse/functions/checkServerAlive", "{}",
         "Content-Type: application/json; charset=\"latin1\"\r\n"},
        {identityPath, gzipped(R"({"idToken":"x"})"), "Content-Encoding: gzip\r\n"},
        {identityPath, "{}", "Content-Type: application/json; charset=utf-32\r\n"},
    };
    for (const auto& [path, body, headers] : cases) {
        // Status 415 is the answer for an unsupported media type; the wrong forms of the later
        // tests get 400.
        const Answer reply = raw("POST", path, body, headers);
        EXPECT_EQ(reply.status, 415) << path << " " << headers << reply.body;
        EXPECT_TRUE(isDoorRefusal(reply.body)) << reply.body;
    }
    // So is a body of the realtime database or of storage, whose bounds hold it as it arrives.
    const std::string padded = "\"x\"" + std::string(60'000, ' ');
    // Without compression the padded body is 60,003 bytes long, three of JSON and the rest spaces,
    // which still fits the one stored block that gzipped can write. The second case is short and
    // plain, so there the charset alone is at fault.
    const struct {
        std::string path, body, headers;
    } others[] = {
        {"/database/Users/" + guest->localId + "/n.json?auth=" + guest->idToken, gzipped(padded),
         "Content-Encoding: gzip\r\n"},
        {"/database/Users/" + guest->localId + "/n.json?auth=" + guest->idToken, "\"x\"",
         "Content-Type: application/json; charset=utf-16\r\n"},
        {"/storage/SharedPictures/guests/0123456789abcdef0123456789abcdef.png", gzipped(padded),
         "Content-Encoding: deflate\r\n"},
    };
    for (const auto& [path, body, headers] : others) {
        const Answer reply = raw("PUT", path, body, headers);
        EXPECT_EQ(reply.status, 415) << path << " " << headers << reply.body;
        EXPECT_TRUE(isDoorRefusal(reply.body)) << reply.body;
    }
    // UTF-8, named or not, is the app's.
    for (const std::string type : {"application/json", "application/json; charset=utf-8",
                                   "application/json; charset=UTF-8"}) {
        // The counterpart to the refusals above: the same path and body succeed, so those were due
        // to the headers.
        const Answer reply = raw("POST", "/parse/functions/checkServerAlive", "{}",
                                 "Content-Type: " + type + "\r\n");
        EXPECT_EQ(reply.status, 200) << type << " " << reply.body;
    }
}

TEST_F(BackendDoorTest, AQueryOfAnotherKindOrFormIsRefused) {
    // The first group breaks the where clause: a number for a text, a text or null in the wrong
    // place, an operator or a dotted name that is not taken, an empty condition, and a clause that
    // is a list or is not JSON at all. The second breaks the other parameters: unknown names, one
    // name given twice, and numbers that are negative or not in plain digits. %24score is $score,
    // encoded for the query.
    const std::string queries[] = {
        where(R"({"songId":-1})"),
        where(R"({"songId":{"$lt":0}})"),
        where(R"({"startTime":{"$eq":[1]}})"),
        where(R"({"songId":{"$exists":null}})"),
        where(R"({"songId":{"$in":[null]}})"),
        where(R"({"songId":{"$containedBy":[]}})"),
        where(R"({"songId":{"$regex":"%"}})"),
        where(R"({"createdAt":{"$regex":"%"}})"),
        where(R"({"songId.x":"a"})"),
        where(R"({"objectId":0})"),
        where(R"({"songId":{}})"),
        where(R"({"toString":{"$eq":"a"}})"),
        where(R"({"$or":[{"songId":1}]})"),
        where(R"({"$nor":[{"songId":"a"}]})"),
        where("[]"),
        where("{"),
        "?order=songId.length",
        "?order=createdAt.x",
        "?order=songId,%24score",
        "?keys=%24score",
        "?keys=songId&keys=startTime",
        "?limit=-1",
        "?skip=1e3",
        "?count=1",
        "?include=user",
        "?redirectClassNameForKey=x",
    };
    // Twenty-six queries on two classes, with and without a session, make 104 requests. A session
    // must make no difference to the answer.
    for (const std::string className : {"ChallengeSong", "LastChallengeSong"}) {
        for (const bool withSession : {false, true}) {
            for (const std::string& query : queries) {
                const HttpResponse reply =
                    parse("GET", "classes/" + className + query, "", withSession);
                EXPECT_EQ(reply.status, 400) << className << query << " " << reply.body;
                EXPECT_TRUE(isDoorRefusal(reply.body)) << className << query << " " << reply.body;
            }
        }
    }
    // Even an empty where clause is refused here, while the plain reads of sessions and
    // sessions/me are among the forms that pass in EachFormOfTheAppPassesTheDoor.
    const std::string sessionReads[] = {
        "sessions" + where(R"({"sessionToken":{"$eq":0}})"),
        "classes/_Session" + where(R"({"sessionToken":{"$eq":0}})"),
        "sessions" + where("{}"),
        "sessions/me?keys=user",
    };
    for (const std::string& path : sessionReads) {
        const HttpResponse reply = parse("GET", path, "");
        EXPECT_EQ(reply.status, 400) << path << " " << reply.body;
        EXPECT_TRUE(isDoorRefusal(reply.body)) << path << " " << reply.body;
    }
    // The same query sent in a body, as a POST that says it is a GET, or within a batch.
    const std::string sent[][2] = {
        {"classes/ChallengeSong", R"({"_method":"GET","where":{"songId":-1}})"},
        {"classes/ChallengeSong", R"({"_method":"GET"})"},
        {"batch", R"({"requests":[{"method":"GET","path":"/parse/classes/ChallengeSong",)"
                  R"("body":{"where":{"songId":-1}}}]})"},
        {"batch", R"({"requests":[{"method":"POST","path":"/parse/classes/ChallengeSong",)"
                  R"("body":{"_method":"GET","where":{"songId":-1}}}]})"},
    };
    for (const auto& [path, body] : sent) {
        const HttpResponse reply = parse("POST", path, body);
        EXPECT_EQ(reply.status, 400) << path << " " << body << " " << reply.body;
        EXPECT_TRUE(isDoorRefusal(reply.body)) << reply.body;
    }
    // Sent raw, with the session as a header, because raw adds none. The same read without a body
    // is one of the forms that pass.
    const Answer inBody = raw("GET", "/parse/classes/ChallengeSong", R"({"where":{"songId":-1}})",
                              "X-Parse-Session-Token: " + ann->session + "\r\n");
    EXPECT_EQ(inBody.status, 400) << "a read has no body: " << inBody.body;
    EXPECT_TRUE(isDoorRefusal(inBody.body)) << inBody.body;
}

TEST_F(BackendDoorTest, AFieldOrValueThatTheAppNeverWritesIsRefusedInAUserAndASignUp) {
    // A proper pointer to an existing user, which leaves the name of the field as the only thing
    // wrong with AddRelation below.
    const Json pointer{{"__type", "Pointer"}, {"className", "_User"}, {"objectId", ann->uid}};
    std::vector<Json> changes;
    // Names that every plain JavaScript object inherits, so a lookup by name can find them where
    // no such field was declared. Four names with four operations make sixteen changes.
    for (const std::string field : {"toString", "valueOf", "hasOwnProperty", "isPrototypeOf"}) {
        changes.push_back({{field, {{"__op", "Increment"}, {"amount", 1}}}});
        changes.push_back({{field, {{"__op", "Add"}, {"objects", {"a"}}}}});
        changes.push_back({{field, {{"__op", "AddUnique"}, {"objects", {"a"}}}}});
        changes.push_back({{field, {{"__op", "AddRelation"}, {"objects", {pointer}}}}});
    }
    // Some of these fail by kind, such as a number for displayName, some by operation, such as
    // Increment on photoUrl, and some by name: exp is refused although 5 is a plain number.
    // Json::array is written out where braces might be read as another kind of value.
    const Json others[] = {
        {{"ACL", {{"x", nullptr}}}},
        {{"ACL", {{"__type", nullptr}}}},
        {{"ACL", {{"*", {{"read", true}}}}}},
        {{"newField", {{"__op", "Batch"}, {"ops", 5}}}},
        {{"newField", {{"__op", "Batch"}, {"ops", {{"a", 1}}}}}},
        {{"displayName", {{"__op", "Batch"}, {"ops", Json::array()}}}},
        {{"displayName", 5}},
        {{"displayName", {{"toString", 1}, {"valueOf", 1}}}},
        {{"photoUrl", {{"__op", "Increment"}, {"amount", 1}}}},
        {{"username", Json::array({"a"})}},
        {{"__proto__", {{"displayName", "x"}}}},
        {{"exp", 5}},
        {{"authData", {{"facebook", {{"id", 5}}}}}},
        {{"authData", {{"hasOwnProperty", Json::object()}}}},
        {{"authData", {{"facebook", {{"id", "1"}, {"access_token", "x"}, {"x", 1}}}}}},
    };
    changes.insert(changes.end(), std::begin(others), std::end(others));

    // A complete set of fields for a sign-up, so that each change laid over it below is its only
    // fault.
    const Json signIn = backend->signInFields("Cy");
    for (const Json& change : changes) {
        // Both paths lead to the same user, and both must be guarded alike.
        for (const std::string owner : {"users/", "classes/_User/"}) {
            const HttpResponse reply = parse("PUT", owner + ann->uid, toJsonText(change));
            EXPECT_EQ(reply.status, 400) << owner << " " << change << " " << reply.body;
            EXPECT_TRUE(isDoorRefusal(reply.body)) << reply.body;
        }
        // Starts from a fresh copy each time, so no change carries over into the next sign-up. A
        // change to authData replaces the whole entry and is not merged into it.
        Json signUp = signIn;
        if (!change.contains("authData"))
            signUp.update(change);
        else
            signUp["authData"] = change["authData"];
        for (const std::string path : {"users", "classes/_User"}) {
            const HttpResponse reply = parse("POST", path, toJsonText(signUp), false);
            EXPECT_EQ(reply.status, 400) << path << " " << change << " " << reply.body;
            EXPECT_TRUE(isDoorRefusal(reply.body)) << reply.body;
        }
    }
    // Ann is the one user counted, and the guest account does not appear here. A test that runs
    // earlier must therefore add no user to the shared backend, or this count is off.
    EXPECT_EQ(backend->request("GET", "classes/_User", {})["results"].size(), 1u)
        << "no sign-up went past the door";
}

TEST_F(BackendDoorTest, ABatchOrACloudFunctionOutsideTheFormsIsRefused) {
    // A request that passes when it is wrapped correctly, as the batch in
    // EachFormOfTheAppPassesTheDoor shows. The cases that use it are therefore wrong in the
    // wrapping alone: an extra transaction field, an object in place of the list, or a bare list.
    const std::string change = R"({"method":"PUT","path":"/parse/users/)" + ann->uid +
                               R"(","body":{"displayName":"Ann"}})";
    // The method and path of an inner request must match exactly. Lower case, a query, a double
    // slash, a step up with two dots and a body that is no object are each refused, and so are a
    // sign-up within a batch and an empty batch.
    const std::string batches[] = {
        R"({"requests":[{"method":"POST","path":{"toString":"x"},"body":{}}]})",
        R"({"requests":[{"method":["GET"],"path":"/parse/functions/checkServerAlive","body":{}}]})",
        R"({"requests":[{"method":"post","path":"/parse/functions/checkServerAlive","body":{}}]})",
        R"({"requests":[{"method":"POST","path":"/parse/functions/checkServerAlive","body":5}]})",
        R"({"requests":[{"method":"POST","path":"/parse/functions/checkServerAlive?a=1"}]})",
        R"({"requests":[{"method":"POST","path":"/parse//functions/checkServerAlive"}]})",
        R"({"requests":[{"method":"POST","path":"/parse/x/../batch","body":{}}]})",
        R"({"requests":[{"method":"POST","path":"/parse/users","body":{}}]})",
        R"({"requests":[{"method":"PUT","path":"/parse/users/)" + ann->uid +
            R"(","body":{"toString":{"__op":"Increment","amount":1}}}]})",
        R"({"requests":[)" + change + R"(],"transaction":true})",
        R"({"requests":[]})",
        R"({"requests":{"0":)" + change + "}}",
        "[" + change + "]",
    };
    for (const std::string& body : batches) {
        const HttpResponse reply = parse("POST", "batch", body);
        EXPECT_EQ(reply.status, 400) << body << " " << reply.body;
        EXPECT_TRUE(isDoorRefusal(reply.body)) << body << " " << reply.body;
    }
    // The right function with wrong parameters comes first: a text for an amount, a pointer with
    // an extra field, a list of numbers for a list of texts, and a pattern where the app compares
    // an id. Then checkServerAlive gets parameters though it takes none, and the last two names
    // are no functions of the app.
    const std::pair<std::string, std::string> calls[] = {
        {"getAllUserInfo", R"({"uid":{"toString":1,"valueOf":1}})"},
        {"updateUserExp", R"({"uid":")" + ann->uid + R"(","amount":"5"})"},
        {"getChallengeRecordByUser", R"({"user":{"__type":"Pointer","className":"_User",)"
                                     R"("objectId":")" +
                                         ann->uid + R"(","x":1},"startedTime":1})"},
        {"getLeaderboardData", R"({"songId":"a","listUid":[1]})"},
        {"getSongRecordByFederatedId",
         R"({"user":{"$inQuery":{"where":{"facebookId":{"$regex":"."}},"className":"_User"}}})"},
        {"checkServerAlive", R"({"a":1})"},
        {"checkServerAlive", "[]"},
        {"checkServerAlive", R"({"_ApplicationId":"x"})"},
        {"noSuchFunction", "{}"},
        {"toString", "{}"},
    };
    for (const auto& [function, body] : calls) {
        const HttpResponse reply = parse("POST", "functions/" + function, body);
        EXPECT_EQ(reply.status, 400) << function << " " << body << " " << reply.body;
        EXPECT_TRUE(isDoorRefusal(reply.body)) << function << " " << reply.body;
    }
    // Real routes of Parse as well as made-up queries. Reading classes/_User is refused here,
    // although the backend's own request helper does so in the test before.
    const std::string elsewhere[][2] = {
        {"POST", "functions/checkServerAlive?where=1"},
        {"POST", "classes/AppVersion"},
        {"GET", "classes/_User"},
        {"GET", "users/me"},
        {"POST", "upgradeToRevocableSession"},
        {"DELETE", "classes/_User/" + ann->uid},
    };
    for (const auto& [method, path] : elsewhere) {
        // A GET goes without a body, since a read with one is refused for that reason alone.
        const HttpResponse reply = parse(method, path, method == "GET" ? "" : "{}");
        EXPECT_EQ(reply.status, 400) << method << " " << path << " " << reply.body;
        EXPECT_TRUE(isDoorRefusal(reply.body)) << reply.body;
    }
    // A header of Parse that the app never sends, and a master key that is none.
    for (const std::string& header : {std::string("X-Parse-Revocable-Session: 1\r\n"),
                                      "X-Parse-Master-Key: " + backend->masterKey() + "x\r\n"}) {
        // The path and body are answered with 200 when sent by themselves, so the added header is
        // what causes the refusal.
        const Answer reply = raw("POST", "/parse/functions/checkServerAlive", "{}", header);
        // Integer division keeps the class of the status, so 400 and 403 pass alike.
        EXPECT_EQ(reply.status / 100, 4) << header << reply.body;
        EXPECT_TRUE(isDoorRefusal(reply.body)) << reply.body;
    }
}

TEST_F(BackendDoorTest, EveryFieldOfEveryIdentityOperationHasTheKindThatTheAppSends) {
    // Each operation with every field in its right kind. The loops below spoil one field at a
    // time.
    const std::pair<std::string, Json> operations[] = {
        {"signupNewUser",
         {{"email", "cy@example.org"}, {"password", "secret"}, {"returnSecureToken", true}}},
        {"verifyPassword",
         {{"email", "cy@example.org"}, {"password", "secret"}, {"returnSecureToken", true}}},
        {"verifyAssertion",
         {{"postBody", "access_token=x&providerId=facebook.com"},
          {"requestUri", "http://localhost"},
          {"returnSecureToken", true}}},
        {"getAccountInfo", {{"idToken", guest->idToken}}},
        {"setAccountInfo",
         {{"idToken", guest->idToken}, {"displayName", "Guest"}, {"returnSecureToken", true}}},
        {"getOobConfirmationCode",
         {{"requestType", "VERIFY_EMAIL"},
          {"email", "cy@example.org"},
          {"idToken", guest->idToken}}},
        {"deleteAccount", {{"idToken", guest->idToken}, {"localId", guest->localId}}},
    };
    // An object, a list, null, a number and a text. None of them is a boolean, so
    // returnSecureToken is tried with all five, and a text field with the other four. That makes
    // 14 * 4 + 4 * 5 = 76 requests.
    const Json wrongKinds[] = {
        {{"toString", 1}, {"valueOf", 1}}, Json::array({"a"}), nullptr, 5, "text",
    };
    for (const auto& [operation, fields] : operations) {
        for (const auto& [name, value] : fields.items()) {
            for (const Json& wrong : wrongKinds) {
                // A value of the field's own kind would be a valid form and prove nothing.
                if (wrong.type() == value.type())
                    continue;
                Json body = fields;
                body[name] = wrong;
                const HttpResponse reply = identity(operation, body);
                EXPECT_EQ(reply.status, 400) << operation << " " << name << " = " << wrong;
                // Leaves open whether the door or the service behind it refused; what counts is an
                // error that the app can read.
                EXPECT_TRUE(isJsonError(reply.body)) << reply.body;
            }
        }
        // All the known fields are right here, so the unknown name is the sole reason for the
        // refusal.
        Json extra = fields;
        extra["hasOwnProperty"] = 1;
        EXPECT_TRUE(isDoorRefusal(identity(operation, extra).body)) << operation;
        // Sending deleteAccount as the app does would remove the guest account, which the rest of
        // this test and other tests still need.
        if (operation != "deleteAccount") {
            const HttpResponse reply = identity(operation, fields);
            // The service may still answer with an error of its own, for instance about the
            // password, so the status is not checked.
            EXPECT_FALSE(isDoorRefusal(reply.body)) << operation << " as the app sends it";
        }
    }
    // The valid deleteAccount is tried on an account made for it alone.
    const LocalBackend::IdentityAccount doomed = backend->addIdentityAccount();
    EXPECT_EQ(identity("deleteAccount", {{"idToken", doomed.idToken}, {"localId", doomed.localId}})
                  .status,
              200);
    // A body that is a list, then an operation that does not exist, then an object in place of the
    // token.
    EXPECT_TRUE(isDoorRefusal(identity("getAccountInfo", Json::array()).body));
    EXPECT_TRUE(isDoorRefusal(identity("hasOwnProperty", Json::object()).body));
    EXPECT_TRUE(isDoorRefusal(
        identity("getAccountInfo", {{"idToken", {{"toString", 1}, {"valueOf", 1}}}}).body));
    const Deployment::Identity& service = backend->deployment().identity;
    // The first refresh_token is a real one, so the refusal is due to the name being given twice.
    const HttpResponse twice = backend->fetch(
        {.method = "POST",
         .url = service.tokenUrl + "v1/token?grant_type=refresh_token&refresh_token=" +
                guest->refreshToken + "&refresh_token=x&key=" + service.apiKey});
    EXPECT_EQ(twice.status, 400);
    EXPECT_TRUE(isDoorRefusal(twice.body)) << twice.body;
    // Also shows that none of the spoiled deleteAccount requests above took effect.
    EXPECT_EQ(identity("getAccountInfo", {{"idToken", guest->idToken}}).status, 200)
        << "the account is still there";
}

TEST_F(BackendDoorTest, ATunnelIsAnsweredAndNotJustClosed) {
    // CONNECT names a host and port where other methods name a path, so the request is written out
    // by hand. It carries no keys of the app. A connection closed without a reply would give no
    // status 400 and no body to check.
    Wire wire(portOf(backend->deployment().backend.url));
    const Answer reply =
        wire.exchange("CONNECT 127.0.0.1:22 HTTP/1.1\r\nHost: 127.0.0.1:22\r\n\r\n", 5s);
    EXPECT_EQ(reply.status, 400);
    EXPECT_TRUE(isDoorRefusal(reply.body)) << reply.body;
}

// Each of the app's forms, as the app sends it, goes past the door; what the route then says of
// it is the route's.
TEST_F(BackendDoorTest, EachFormOfTheAppPassesTheDoor) {
    const Json user = {{"__type", "Pointer"}, {"className", "_User"}, {"objectId", ann->uid}};
    // The start time that the backend itself reports. Four of the calls below send it back, so
    // they refer to the running challenge and not to an invented time.
    const Json start = backend->callAs(ann->session, "getChallengeSong", {})["startedTime"];
    // Serves as the song's id and as its folder in violinFile, so that the two agree.
    const std::string folder = "Tune_" + ann->uid;
    // The order matters to the content: voteATranslation names the owner, key and language that
    // addToTranslateCommunity has just sent. Several entries are the valid twins of refused ones,
    // such as listUid with a text in place of a number, or a query by facebookId that compares and
    // does not match a pattern.
    const std::pair<std::string, Json> calls[] = {
        {"checkServerAlive", Json::object()},
        {"getAllUserInfo", {{"uid", ann->uid}}},
        {"updateUserExp", {{"uid", ann->uid}, {"amount", 5}}},
        {"updateUserCountryCode",
         {{"uid", ann->uid}, {"countryCode", "DE"}, {"countryName", "Germany"}}},
        {"setChallengeRewardClaimedTime", {{"uid", ann->uid}, {"time", start}, {"songId", song}}},
        {"updateSongRecord",
         {{"user", user},
          {"songId", song},
          {"scoreType", "scoreViolin"},
          {"score", 5},
          {"star", 1.5}}},
        {"getSongRecordByFederatedId",
         {{"user", {{"$inQuery", {{"where", {{"facebookId", "1"}}}, {"className", "_User"}}}}}}},
        {"getInfoByFacebookId", {{"facebookId", "1"}}},
        {"getLeaderboardData", {{"songId", song}, {"countryCode", "DE"}, {"listUid", {"1"}}}},
        {"getTopHitSongList", Json::object()},
        {"insertNewSharedSongData",
         {{"owner", user},
          {"title", "Tune"},
          {"violinFile", "SharedSongs/" + folder + "/violin.rmid"},
          {"songId", folder},
          {"author", "Ann"},
          {"countryCode", "DE"}}},
        {"getSharedSongs", Json::object()},
        {"checkNewVersions", {{"clientVersion", 1}}},
        {"getDownloadLink", {{"type", "Soundfont"}}},
        {"getChallengeSong", Json::object()},
        {"getChallengeRecord", {{"startedTime", start}}},
        {"getChallengeRecordByUser", {{"user", user}, {"startedTime", start}}},
        {"updateScoreToDailyChallenge", {{"score", 5}, {"user", user}, {"startedTime", start}}},
        {"registerUser",
         {{"_name", "Ann"},
          {"email", "ann@example.org"},
          {"password", "x"},
          {"username", ann->username},
          {"userLang", "fr"}}},
        {"updateUserInfo", {{"userLang", "fr"}, {"email", "ann@example.org"}, {"userName", "Ann"}}},
        {"getTopTranslationByLang", {{"userLang", "fr"}}},
        {"getAllTranslationByKeyNUser", {{"userLang", "fr"}, {"username", ann->username}}},
        {"getAllTranslationByKeyNLang", {{"userLang", "fr"}, {"keyName", "OPTION_OK"}}},
        {"addToTranslateCommunity",
         {{"userLang", "fr"},
          {"stringValue", "D'accord"},
          {"keyName", "OPTION_OK"},
          {"valueText", "OK"},
          {"username", ann->username},
          {"email", "ann@example.org"}}},
        {"voteATranslation",
         {{"keyName", "OPTION_OK"},
          {"ownerUsername", ann->username},
          {"userLang", "fr"},
          {"voterUsername", ann->username}}},
        {"getKeyImageByKeyName", {{"keyName", "OPTION_OK"}}},
    };
    for (const auto& [function, parameters] : calls) {
        const HttpResponse reply = parse("POST", "functions/" + function, toJsonText(parameters));
        // Stricter than passing the door: each function must also succeed. A parameter that is
        // changed here has to suit the function too.
        EXPECT_EQ(reply.status, 200) << function << " " << reply.body;
    }
    // The fields of a sign-in without authData, used to update a user that already exists.
    Json ownFields = backend->signInFields("Ann");
    ownFields.erase("authData");
    // The long query joins the accepted parts: $or, a range, $in, $exists, a descending order,
    // keys, limit and skip. photoUrl may be deleted, while Increment on it is refused elsewhere.
    // The batch holds an update and a function call, the two kinds of inner request tried here.
    const struct {
        std::string method, path, body;
    } requests[] = {
        {"GET", "classes/ChallengeSong", ""},
        {"GET", "classes/LastChallengeSong", ""},
        {"GET",
         "classes/ChallengeSong" +
             where(R"({"$or":[{"songId":"a"},{"startTime":{"$gt":1,"$lte":2}}],)"
                   R"("songId":{"$in":["a"],"$exists":true}})") +
             "&order=-startTime,songId&keys=songId&limit=1&skip=0",
         ""},
        {"PUT", "classes/_User/" + ann->uid, toJsonText(ownFields)},
        {"PUT", "users/" + ann->uid, R"({"displayName":"Ann","photoUrl":{"__op":"Delete"}})"},
        {"POST", "batch",
         R"({"requests":[{"method":"PUT","path":"/parse/users/)" + ann->uid +
             R"(","body":{"displayName":"Ann"}},)"
             R"({"method":"POST","path":"/parse/functions/checkServerAlive","body":{}}]})"},
        {"GET", "sessions/me", ""},
        {"GET", "sessions", ""},
        {"GET", "classes/_Session", ""},
        {"POST", "users", toJsonText(backend->signInFields("Ann"))},
    };
    for (const auto& [method, path, body] : requests) {
        const HttpResponse reply = parse(method, path, body);
        // Any status from 200 to 299 will do, because the requests include reads, updates and a
        // sign-up, which need not share one code.
        EXPECT_EQ(reply.status / 100, 2) << method << " " << path << " " << reply.body;
    }
    // Mail and files, which the backend refuses itself, keep their own answers past the door.
    const struct {
        std::string method, path;
        int status;
    } ownAnswers[] = {
        {"POST", "requestPasswordReset", 400},
        {"POST", "REQUESTPASSWORDRESET", 400},
        {"POST", "verificationEmailRequest", 400},
        {"POST", "files/a.txt", 400},
        {"GET", "Files/a.txt", 404},
    };
    // The letter case of a path must not change who answers: REQUESTPASSWORDRESET and Files get an
    // answer of the backend just as the usual spelling does.
    for (const auto& [method, path, status] : ownAnswers) {
        const HttpResponse reply =
            parse(method, path, method == "POST" ? R"({"email":"a@b.c"})" : "");
        EXPECT_EQ(reply.status, status) << method << " " << path << " " << reply.body;
        EXPECT_TRUE(isJsonError(reply.body)) << reply.body;
        // Together with the check above, this shows an error that the backend wrote and the door
        // did not.
        EXPECT_FALSE(isDoorRefusal(reply.body)) << method << " " << path << " " << reply.body;
    }
    // A sign-up through Google's code reaches the server, which finds the code no good.
    Json google = backend->signInFields("Di");
    // Replaces the whole authData, so the code is the only proof of identity that this sign-up
    // offers.
    google["authData"] = {{"google", {{"id", "1"}, {"code", "x"}}}};
    const HttpResponse refused = parse("POST", "users", toJsonText(google), false);
    // Just the class of the status is fixed, because the refusal is worded by the server and not
    // by the door.
    EXPECT_EQ(refused.status / 100, 4);
    EXPECT_FALSE(isDoorRefusal(refused.body)) << refused.body;
}

// A batch counts as its requests against the limit of the address, and its refusal says when to
// try again as a single request's does.
TEST(BackendDoorLimitTest, ABatchOverTheLimitIsTooManyRequests) {
    // A backend of its own, because the shared one has a limit too high to reach. The six must
    // leave room for the first batch once Ann is made, but not for the second. If addPlayer comes
    // to send more or fewer requests, or the batches grow, the number has to be chosen anew.
    LocalBackend backend(date, "DE", {{"parseRequestsPerMinute", 6}});
    const LocalBackend::Player ann = backend.addPlayer("Ann");
    const Json change{{"method", "POST"},
                      {"path", "/parse/functions/checkServerAlive"},
                      {"body", Json::object()}};
    // Two objects in braces become a list, so each batch holds two calls.
    const Json batch{{"requests", {change, change}}};
    // Header names are compared in lower case. Without the header the result is 0, which fails the
    // checks for at least 1 below.
    const auto retryAfter = [](const HttpResponse& reply) {
        for (const auto& [name, value] : reply.headers)
            if (name == "retry-after")
                return std::stoi(value);
        return 0;
    };
    EXPECT_EQ(backend.requestAs(ann.session, "POST", "batch", batch).status, 200);
    const HttpResponse refused = backend.requestAs(ann.session, "POST", "batch", batch);
    EXPECT_EQ(refused.status, 429) << refused.body;
    // The limit counts by the minute, so a wait in seconds must lie between 1 and 60.
    EXPECT_GE(retryAfter(refused), 1);
    EXPECT_LE(retryAfter(refused), 60);
    // Parse's errors carry a code next to the message, and this refusal must keep that form for
    // the app to read it.
    EXPECT_THAT(refused.body, HasSubstr("\"code\""));
    // Sent straight after the refused batch: a single request meets the same limit and also learns
    // when to try again.
    const HttpResponse single =
        backend.requestAs(ann.session, "POST", "functions/checkServerAlive", Json::object());
    EXPECT_EQ(single.status, 429);
    EXPECT_GE(retryAfter(single), 1);
}

} // namespace
} // namespace virelle::test
