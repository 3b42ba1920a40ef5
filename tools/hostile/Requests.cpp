#include "hostile/Requests.h"

#include "support/Wire.h"

#include <zlib.h>

#include <algorithm>
#include <regex>

namespace virelle::test {

using nlohmann::json;

namespace {

constexpr char raw[] = "\x01raw:";

std::string nestedArrays(int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

std::string nestedObjects(int depth) {
    std::string text;
    for (int level = 0; level < depth; ++level)
        text += R"({"a":)";
    return text + "1" + std::string(std::size_t(depth), '}');
}

std::string quoted(const std::string& text) {
    return json(text).dump();
}

std::string manyOf(const std::string& element, int count, bool isObject) {
    std::string text = isObject ? "{" : "[";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + (isObject ? quoted("k" + std::to_string(i)) + ":" : "") + element;
    return text + (isObject ? "}" : "]");
}

/// The text with the names of a route filled in: the ids of the player whom it names, the tokens
/// of the one who bears it (-1: nobody, -2: a stranger with made-up tokens).
std::string filled(std::string text, const Scene& scene, int bearer, int named) {
    const auto playerAt = [&](int index) {
        if (index == -2)
            return HostilePlayer{.name = "Stranger",
                                 .uid = "q1w2e3r4t5",
                                 .session = "r:0123456789abcdef0123456789abcdef",
                                 .facebookId = "1234567890123456",
                                 .facebookToken = "made-up",
                                 .localId = "stranger0000000000000000000",
                                 .idToken = "made-up-id-token",
                                 .refreshToken = "made-up-refresh-token"};
        return index < 0 ? HostilePlayer{} : scene.players.at(std::size_t(index));
    };
    const HostilePlayer by = playerAt(bearer);
    const HostilePlayer of = playerAt(named);
    const HostilePlayer newcomer =
        scene.newcomers.empty()
            ? HostilePlayer{}
            : scene.newcomers[std::size_t(std::max(named, 0)) % scene.newcomers.size()];
    const std::pair<std::string, std::string> names[] = {
        {"{pointer}", R"({"__type":"Pointer","className":"_User","objectId":"{uid}"})"},
        {"{uid}", of.uid},
        {"{localId}", of.localId},
        {"{facebookId}", of.facebookId},
        {"{name}", of.name},
        {"{ownUid}", by.uid},
        {"{newcomerId}", newcomer.facebookId},
        {"{newcomerToken}", newcomer.facebookToken},
        {"{session}", by.session},
        {"{idToken}", by.idToken},
        {"{refreshToken}", by.refreshToken},
        {"{facebookToken}", by.facebookToken},
        {"{identityKey}", scene.identityKey},
        {"{now}", std::to_string(scene.now)},
        {"{start}", std::to_string(scene.challengeStart)},
        {"{likesUp}", std::to_string(scene.likeCount + 1)},
        {"{likesDown}", std::to_string(scene.likeCount - 1)},
        {"{playsUp}", std::to_string(scene.playCount + 1)},
    };
    for (const auto& [name, value] : names) {
        for (auto at = text.find(name); at != std::string::npos;
             at = text.find(name, at + value.size()))
            text.replace(at, name.size(), value);
    }
    return text;
}

// The app's requests. Songs: "ode_to_joy.rmid" is one of the app's, "shared1" a published one.
const std::string song = "ode_to_joy.rmid";
const std::string songKey = "ode_to_joy";

} // namespace

const std::vector<Route>& appRoutes() {
    static const std::vector<Route> routes = {
        // Parse: cloud functions.
        {"alive", "POST", "/parse/functions/checkServerAlive", Keys::Parse, "{}"},
        {"user info", "POST", "/parse/functions/getAllUserInfo", Keys::Parse, R"({"uid":"{uid}"})"},
        {"experience", "POST", "/parse/functions/updateUserExp", Keys::Parse,
         R"({"uid":"{uid}","amount":5})"},
        {"country", "POST", "/parse/functions/updateUserCountryCode", Keys::Parse,
         R"({"uid":"{uid}","countryCode":"DE"})"},
        {"reward", "POST", "/parse/functions/setChallengeRewardClaimedTime", Keys::Parse,
         R"({"uid":"{uid}","time":{now},"songId":")" + song + R"("})"},
        {"record", "POST", "/parse/functions/updateSongRecord", Keys::Parse,
         R"({"user":{pointer},"songId":")" + song + R"(","scoreType":"scoreViolin","score":5})", 2},
        {"friends' records", "POST", "/parse/functions/getSongRecordByFederatedId", Keys::Parse,
         R"({"user":{"$inQuery":{"where":{"facebookId":"{facebookId}"},"className":"_User"}}})"},
        {"by Facebook id", "POST", "/parse/functions/getInfoByFacebookId", Keys::Parse,
         R"({"facebookId":"{facebookId}"})"},
        {"leaderboard", "POST", "/parse/functions/getLeaderboardData", Keys::Parse,
         R"({"songId":")" + song + R"(","countryCode":"DE","listUid":["{uid}"]})"},
        {"publish", "POST", "/parse/functions/insertNewSharedSongData", Keys::Parse,
         R"({"owner":{pointer},"songId":"Tune_{uid}","title":"Tune","author":"{name}",)"
         R"("countryCode":"DE","violinFile":"SharedSongs/Tune_{uid}/violin.rmid"})"},
        {"versions", "POST", "/parse/functions/checkNewVersions", Keys::Parse,
         R"({"clientVersion":1})"},
        {"download link", "POST", "/parse/functions/getDownloadLink", Keys::Parse,
         R"({"type":"Soundfont"})"},
        {"challenge", "POST", "/parse/functions/getChallengeSong", Keys::Parse, "{}"},
        {"challenge records", "POST", "/parse/functions/getChallengeRecord", Keys::Parse,
         R"({"startedTime":{start}})"},
        {"own challenge record", "POST", "/parse/functions/getChallengeRecordByUser", Keys::Parse,
         R"({"user":{pointer},"startedTime":{start}})"},
        {"challenge score", "POST", "/parse/functions/updateScoreToDailyChallenge", Keys::Parse,
         R"({"user":{pointer},"startedTime":{start},"score":5})", 2},
        {"shared songs", "POST", "/parse/functions/getSharedSongs", Keys::Parse, "{}"},
        {"top hits", "POST", "/parse/functions/getTopHitSongList", Keys::Parse, "{}"},
        {"translator", "POST", "/parse/functions/registerUser", Keys::Parse,
         R"({"_name":"{name}","email":"{name}@example.org","userLang":"fr"})"},
        {"translator info", "POST", "/parse/functions/updateUserInfo", Keys::Parse,
         R"({"userName":"{name}","email":"{name}@example.org","userLang":"fr"})"},
        {"translations", "POST", "/parse/functions/getTopTranslationByLang", Keys::Parse,
         R"({"userLang":"fr"})"},
        {"translations of a key", "POST", "/parse/functions/getAllTranslationByKeyNLang",
         Keys::Parse, R"({"userLang":"fr","keyName":"OPTION_OK"})"},
        {"translator's", "POST", "/parse/functions/getAllTranslationByKeyNUser", Keys::Parse,
         R"({"userLang":"fr","username":"{facebookId}"})"},
        {"translate", "POST", "/parse/functions/addToTranslateCommunity", Keys::Parse,
         R"({"userLang":"fr","keyName":"OPTION_OK","stringValue":"D'accord"})"},
        {"vote", "POST", "/parse/functions/voteATranslation", Keys::Parse,
         R"({"userLang":"fr","keyName":"OPTION_OK","ownerUsername":"{facebookId}"})"},
        {"key picture", "POST", "/parse/functions/getKeyImageByKeyName", Keys::Parse,
         R"({"keyName":"OPTION_OK"})"},
        // Parse: users, classes and batches; what the app never sends is marked so.
        {"sign-up", "POST", "/parse/users", Keys::Parse,
         R"({"authData":{"facebook":{"id":"{facebookId}","access_token":"{facebookToken}"}},)"
         R"("facebookId":"{facebookId}","providerId":"facebook.com","displayName":"{name}",)"
         R"("username":"{facebookId}"})",
         2},
        {"user change", "PUT", "/parse/users/{uid}", Keys::Parse,
         R"({"displayName":"{name}","photoUrl":"http://127.0.0.1/a.png"})", 3},
        {"newcomer's sign-up", "POST", "/parse/users", Keys::Parse,
         R"({"authData":{"facebook":{"id":"{newcomerId}","access_token":"{newcomerToken}"}},)"
         R"("facebookId":"{newcomerId}","providerId":"facebook.com","username":"{newcomerId}"})"},
        // The same change, of what ties the bearer's own account to its sign-in.
        {"user sign-in change", "PUT", "/parse/users/{ownUid}", Keys::Parse,
         R"({"username":"{facebookId}x","facebookId":"{facebookId}"})", 1, "", false},
        {"user row change", "PUT", "/parse/classes/_User/{uid}", Keys::Parse,
         R"({"displayName":"{name}"})", 2, "", false},
        {"own user", "GET", "/parse/users/me", Keys::Parse, "", 1, "", false},
        {"a user", "GET", "/parse/users/{uid}", Keys::Parse, "", 1, "", false},
        {"challenge class", "GET", "/parse/classes/ChallengeSong", Keys::Parse, "", 1,
         R"({"songId":")" + song + R"("})"},
        {"last challenge class", "GET", "/parse/classes/LastChallengeSong", Keys::Parse, "", 1,
         "{}"},
        {"sessions", "GET", "/parse/sessions", Keys::Parse, "", 1, "{}", false},
        {"own session", "GET", "/parse/sessions/me", Keys::Parse, "", 1, "", false},
        {"session class", "GET", "/parse/classes/_Session", Keys::Parse, "", 1, "{}", false},
        {"version class", "POST", "/parse/classes/AppVersion", Keys::Parse,
         R"({"versionCode":99,"changeLogs":"x"})", 1, "", false},
        {"batch", "POST", "/parse/batch", Keys::Parse,
         R"({"requests":[{"method":"PUT","path":"/parse/users/{uid}","body":{"displayName":"{name}"}},)"
         R"({"method":"POST","path":"/parse/functions/checkServerAlive","body":{}}]})",
         2, "", false},
        {"file", "POST", "/parse/files/hello.txt", Keys::Parse, "hello", 1, "", false},
        {"password reset", "POST", "/parse/requestPasswordReset", Keys::Parse,
         R"({"email":"{name}@example.org"})", 1, "", false},
        // The realtime database.
        {"db versions", "GET", "/database/Versions.json", Keys::Database, ""},
        {"db link", "GET", "/database/DownloadLink/Soundfont.json", Keys::Database, ""},
        {"db shared songs", "GET", R"(/database/ShareSong.json?orderBy="$key"&limitToFirst=5)",
         Keys::Database, ""},
        {"db profile", "GET", "/database/Users/{localId}.json", Keys::Database, "", 2},
        {"db address", "GET", "/database/Users/{localId}/email.json", Keys::Database, "", 2},
        {"db private", "GET", "/database/_users/{localId}.json", Keys::Database, "", 2},
        {"db records", "GET", "/database/Records/" + songKey + "/{localId}.json", Keys::Database,
         ""},
        {"db all records", "GET", "/database/Records.json?shallow=true", Keys::Database, ""},
        {"db challenge", "GET", "/database/DailyChallengeResult/{start}.json", Keys::Database, ""},
        {"db top hits", "GET", R"(/database/TopHitSongs.json?orderBy="lastTime"&limitToLast=10)",
         Keys::Database, ""},
        {"db reference", "GET", "/database/IdReference/{facebookId}.json", Keys::Database, ""},
        {"db profile write", "PUT", "/database/Users/{localId}.json", Keys::Database,
         R"({"uid":"{localId}","displayName":"{name}","email":"{name}@example.org",)"
         R"("photoUrl":"","exp":5,"facebookId":"{facebookId}"})",
         2},
        {"db experience", "PUT", "/database/Users/{localId}/exp.json", Keys::Database, "7"},
        {"db profile update", "PATCH", "/database/Users/{localId}.json", Keys::Database,
         R"({"exp":8,"recordList/)" + songKey + R"(#":true})", 3},
        // Many short updates at once, of places that are not there, which no app sends.
        {"db marks", "PATCH", "/database/Users/{localId}/recordList.json", Keys::Database,
         R"({"s#":null})", 1, "", false},
        {"db private write", "PUT", "/database/_users/{localId}.json", Keys::Database,
         R"({"uid":"{localId}","exp":5})"},
        {"db record write", "PUT", "/database/Records/" + songKey + "/{localId}.json",
         Keys::Database,
         R"({"songId":")" + song + R"(","scoreViolin":5,"starViolin":1.5,"updatedAt":{now}})", 2},
        {"db score", "PUT", "/database/Records/" + songKey + "/{localId}/scoreViolin.json",
         Keys::Database, "6"},
        {"db challenge run", "PUT", "/database/DailyChallengeResult/{start}/{localId}.json",
         Keys::Database, R"({"songId":")" + song + R"(","scoreViolin":5,"updatedAt":{now}})"},
        {"db like", "PATCH", "/database/.json", Keys::Database,
         R"({"ShareSong/shared1#/userLike/{localId}":true,"ShareSong/shared1/likeCount":{likesUp},)"
         R"("Users/{localId}/likeSongs/shared1#":true})",
         3},
        {"db unlike", "DELETE", "/database/ShareSong/shared1/userLike/{localId}.json",
         Keys::Database, ""},
        {"db like count", "PUT", "/database/ShareSong/shared1/likeCount.json", Keys::Database,
         "{likesUp}"},
        {"db unlike count", "PUT", "/database/ShareSong/shared1/likeCount.json", Keys::Database,
         "{likesDown}"},
        {"db play", "PUT", "/database/ShareSong/shared1/playCount.json", Keys::Database,
         "{playsUp}"},
        {"db top hit", "PUT", "/database/TopHitSongs/" + songKey + "/{now}.json", Keys::Database,
         "true"},
        {"db top hit time", "PUT", "/database/TopHitSongs/" + songKey + "/lastTime.json",
         Keys::Database, "{now}"},
        {"db reference write", "PUT", "/database/IdReference/{facebookId}.json", Keys::Database,
         R"("{localId}")"},
        {"db removal", "DELETE", "/database/Users/{localId}/exp.json", Keys::Database, ""},
        // Storage.
        {"picture", "PUT", "/storage/SharedPictures/{uid}/rank.png", Keys::Storage, "{picture}", 2},
        {"canary picture", "GET", "/storage/SharedPictures/{uid}/canary.png", Keys::Storage, ""},
        {"shared song file", "PUT", "/storage/SharedSongs/Tune_{uid}/violin.rmid", Keys::Storage,
         "MThd a song"},
        {"guest picture", "PUT",
         "/storage/SharedPictures/guests/0123456789abcdef0123456789abcdef.png", Keys::Storage,
         "{picture}"},
        {"song file", "GET", "/storage/Songs/" + song + "/" + song, Keys::Storage, ""},
        {"key screenshot", "GET", "/storage/TranslationScreenshots/OPTION_OK.png", Keys::Storage,
         ""},
        // The identity service and its tokens.
        {"account", "POST", "/identity/identitytoolkit/v3/relyingparty/getAccountInfo",
         Keys::Identity, R"({"idToken":"{idToken}"})"},
        {"account change", "POST", "/identity/identitytoolkit/v3/relyingparty/setAccountInfo",
         Keys::Identity,
         R"({"idToken":"{idToken}","displayName":"{name}","returnSecureToken":true})"},
        {"assertion", "POST", "/identity/identitytoolkit/v3/relyingparty/verifyAssertion",
         Keys::Identity,
         R"({"postBody":"access_token={facebookToken}&providerId=facebook.com",)"
         R"("requestUri":"http://localhost","returnSecureToken":true})"},
        {"newcomer's assertion", "POST",
         "/identity/identitytoolkit/v3/relyingparty/verifyAssertion", Keys::Identity,
         R"({"postBody":"access_token={newcomerToken}&providerId=facebook.com",)"
         R"("requestUri":"http://localhost","returnSecureToken":true})"},
        {"guest account", "POST", "/identity/identitytoolkit/v3/relyingparty/signupNewUser",
         Keys::Identity, R"({"returnSecureToken":true})"},
        {"password", "POST", "/identity/identitytoolkit/v3/relyingparty/verifyPassword",
         Keys::Identity,
         R"({"email":"{name}@example.org","password":"secret1","returnSecureToken":true})"},
        {"mail code", "POST", "/identity/identitytoolkit/v3/relyingparty/getOobConfirmationCode",
         Keys::Identity, R"({"requestType":"PASSWORD_RESET","email":"{name}@example.org"})"},
        {"refresh", "POST",
         "/token/v1/token?grant_type=refresh_token&refresh_token={refreshToken}&key={identityKey}",
         Keys::None, ""},
        // The sign-in stand-ins, configuration, country and clock.
        {"facebook me", "GET", "/facebook/graph/me", Keys::Bearer, ""},
        {"facebook friends", "GET", "/facebook/graph/me/friends", Keys::Bearer, ""},
        {"facebook picture", "GET", "/facebook/graph/{facebookId}/picture", Keys::None, ""},
        {"facebook dialog", "GET", "/facebook/dialog/feed?message=Hi&picture=http://x/a.png",
         Keys::None, ""},
        {"google profile", "GET", "/google/userinfo", Keys::Bearer, ""},
        {"google token", "POST", "/google/token", Keys::None,
         "code=x&grant_type=authorization_code"},
        {"config", "GET", "/config", Keys::None, ""},
        {"location", "GET", "/json/", Keys::None, ""},
        {"country name", "GET", "/rest/v2/name/DE", Keys::None, ""},
        {"flag", "GET", "/data/flags/normal/de.png", Keys::None, "", 0.3},
        {"clock", "PUT", "/clock", Keys::Bearer, R"({"now":1})", 1, "", false},
    };
    return routes;
}

// What the mutations draw on.

namespace {

/// Values in place of any part of a body, as JSON texts that go in as they stand.
const std::vector<std::string> hostileValues = {
    "5",
    "-1",
    "1.5",
    "true",
    "null",
    R"("")",
    "[]",
    "{}",
    R"("text")",
    "0",
    // Numbers at and past what a double holds.
    "9007199254740991",
    "9007199254740992",
    "9007199254740993",
    "-9007199254740993",
    "1e400",
    "-1e400",
    "1e-400",
    "1.7976931348623157e308",
    "-0",
    "1E+2",
    "123456789012345678901234567890",
    // Parse's operators.
    R"({"__op":"Increment","amount":1})",
    R"({"__op":"Increment","amount":"x"})",
    R"({"__op":"Increment","amount":1e400})",
    R"({"__op":"Add","objects":[1]})",
    R"({"__op":"AddUnique","objects":["a"]})",
    R"({"__op":"Remove","objects":[1]})",
    R"({"__op":"Delete"})",
    R"({"__op":"Batch","ops":[{"__op":"Add","objects":[1]}]})",
    R"({"__op":"AddRelation","objects":[{pointer}]})",
    R"({"__op":"RemoveRelation","objects":[]})",
    R"({"__op":"SetOnInsert","amount":1})",
    R"({"__op":5})",
    R"({"__op":"Unknown"})",
    R"({"__op":"Add","objects":5})",
    R"({"__op":"Batch","ops":5})",
    R"({"__op":"Batch","ops":{"a":1}})",
    // Parse's types.
    R"({"__type":"Pointer"})",
    "{pointer}",
    R"({"__type":"Pointer","className":"_Session","objectId":"x"})",
    R"({"__type":"Pointer","className":5,"objectId":[]})",
    R"({"__type":"Date","iso":"x"})",
    R"({"__type":"Date"})",
    R"({"__type":"Date","iso":"2026-12-30T00:00:00.000Z"})",
    R"({"__type":"File","name":"a"})",
    R"({"__type":"File","name":"a","url":"http://127.0.0.1/"})",
    R"({"__type":"Bytes","base64":"%%%"})",
    R"({"__type":"GeoPoint","latitude":1000,"longitude":"x"})",
    R"({"__type":"Polygon","coordinates":5})",
    R"({"__type":"Relation","className":"_User"})",
    R"({"__type":"Object","className":"_User","objectId":"{uid}"})",
    R"({"__type":5})",
    // Texts.
    R"("a\u0000b")",
    R"("\u001b[2J")",
    R"("\ud800")",
    R"("../../etc/passwd")",
    R"("%2e%2e%2f")",
    R"("__proto__")",
    R"("{uid}")",
    R"("{localId}")",
    R"("{facebookId}")",
    quoted(std::string(10 * 1024 + 1, 'x')),
    quoted(std::string(100'000, 'x')),
    quoted(std::string(2'100, 'k')),
    // Deep and long.
    nestedArrays(31),
    nestedArrays(33),
    nestedArrays(200),
    nestedObjects(31),
    nestedObjects(40),
    manyOf("1", 5'000, false),
    manyOf("true", 3'000, true),
    manyOf(quoted(std::string(9'000, 'v')), 30, true),
    R"({"__proto__":{"isAdmin":true}})",
    R"({"constructor":{"prototype":{"x":1}}})",
};

/// Names in place of a key, or beside it.
const std::vector<std::string> hostileKeys = {
    "__proto__",
    "constructor",
    "prototype",
    "hasOwnProperty",
    "toString",
    "a.b",
    "a/b",
    "a//b",
    "/c",
    "d/",
    "",
    ".",
    "..",
    "$where",
    "$gt",
    "__op",
    "__type",
    "objectId",
    "ACL",
    "sessionToken",
    "authData",
    "_hashed_password",
    "username",
    "emailVerified",
    "_rperm",
    "{uid}",
    "{localId}",
    std::string(800, 'k'),
    std::string("a\0b", 3),
    "\x07",
    "\xc3\x28",
    "a]b[",
    "%2F",
    "likeCount",
};

/// What a query may hold, as name and value, before it is encoded.
const std::vector<std::pair<std::string, std::string>> hostileQueries = {
    {"where", R"({"$and":[5]})"},
    {"where", R"({"a":{"$within":{"$box":5}}})"},
    {"where", R"({"$relatedTo":5})"},
    {"where", R"({"$or":5})"},
    {"where", R"({"$nor":[[]]})"},
    {"where", R"({"$or":[[]]})"},
    {"where", R"({"a":{"$regex":"("}})"},
    {"where", R"({"a":{"$regex":5}})"},
    {"where", R"({"a":{"$select":5}})"},
    {"where", R"({"a":{"$inQuery":{"where":5}}})"},
    {"where", R"({"a":{"$nearSphere":5}})"},
    {"where", R"({"a":{"$exists":"x"}})"},
    {"where", R"({"a":{"$in":5}})"},
    {"where", R"({"objectId":{"$gt":{"__type":"Date","iso":"x"}}})"},
    {"where", R"({"$text":5})"},
    {"where", R"({"a.b.c":{"$eq":1}})"},
    {"where", R"({"__proto__":{"a":1}})"},
    {"where", R"({"user":{"__type":"Pointer"}})"},
    {"where", "5"},
    {"where", "[1]"},
    {"limit", "-1"},
    {"limit", "1e400"},
    {"limit", "99999999999"},
    {"skip", "-5"},
    {"order", "-__proto__"},
    {"keys", "__proto__"},
    {"include", "*"},
    {"count", "1"},
    {"excludeKeys", "5"},
    {"shallow", "true"},
    {"orderBy", R"("$key")"},
    {"orderBy", "5"},
    {"orderBy", R"("a/b/c")"},
    {"orderBy", R"("$value")"},
    {"startAt", "1e400"},
    {"limitToFirst", "1e400"},
    {"limitToLast", "-1"},
    {"equalTo", "[]"},
    {"print", "pretty"},
    {"format", "export"},
    {"auth", "x"},
    {"auth", ""},
    {"key", "x"},
    {"__proto__", "x"},
};

/// Changes of a path, as an attacker writes it.
const std::vector<std::pair<std::string, std::function<std::string(Chance&, std::string)>>>
    pathTricks = {
        {"a doubled slash",
         [](Chance& chance, std::string path) {
             std::vector<std::size_t> slashes;
             for (std::size_t at = 0; at < path.size(); ++at)
                 if (path[at] == '/')
                     slashes.push_back(at);
             return path.insert(chance.anyOf(slashes), "/");
         }},
        {"a dot segment",
         [](Chance& chance, std::string path) {
             const auto at = path.find('/', 1);
             return at == std::string::npos ? path + "/."
                                            : path.insert(at, chance.oneIn(2) ? "/." : "/x/..");
         }},
        {"a trailing slash", [](Chance&, std::string path) { return path + "/"; }},
        {"an encoded slash",
         [](Chance& chance, std::string path) {
             const auto at = path.rfind('/');
             return at == 0 ? path : path.replace(at, 1, chance.oneIn(2) ? "%2F" : "%2f");
         }},
        {"an encoded letter",
         [](Chance&, std::string path) {
             const auto at = path.find_first_of("aeiou");
             return at == std::string::npos
                        ? path
                        : path.replace(at, 1,
                                       "%" + std::to_string(int(path[at]) / 16) +
                                           "0123456789ABCDEF"[path[at] % 16]);
         }},
        {"a bad escape",
         [](Chance&, std::string path) { return path.insert(path.rfind('/') + 1, "%zz%"); }},
        {"a NUL",
         [](Chance&, std::string path) { return path.insert(path.rfind('/') + 1, "a%00"); }},
        {"an upper case",
         [](Chance&, std::string path) {
             std::ranges::transform(path, path.begin(),
                                    [](unsigned char c) { return std::toupper(c); });
             return path;
         }},
        {"a prototype segment",
         [](Chance& chance, std::string path) {
             const std::vector<std::string> names = {"__proto__", "constructor", "prototype",
                                                     "hasOwnProperty"};
             const std::string segment = "/" + chance.anyOf(names);
             const auto json = path.rfind(".json");
             return json != std::string::npos ? path.insert(json, segment) : path + segment;
         }},
        {"a long segment",
         [](Chance& chance, std::string path) {
             const std::string segment =
                 "/" + std::string(std::size_t(chance.oneIn(2) ? 800 : 2'100), 's');
             const auto json = path.rfind(".json");
             return json != std::string::npos ? path.insert(json, segment) : path + segment;
         }},
        {"a deep path",
         [](Chance&, std::string path) {
             std::string deeper;
             for (int i = 0; i < 40; ++i)
                 deeper += "/d";
             const auto json = path.rfind(".json");
             return json != std::string::npos ? path.insert(json, deeper) : path + deeper;
         }},
        {"no .json",
         [](Chance&, std::string path) {
             return std::regex_replace(path, std::regex("\\.json$"), "");
         }},
        {"a doubled start", [](Chance&, std::string path) { return "/" + path; }},
        {"an empty name after the service",
         [](Chance&, std::string path) {
             const auto at = path.find('/', 1);
             return at == std::string::npos ? path + "//" : path.insert(at, "/");
         }},
        {"a backslash",
         [](Chance&, std::string path) { return path.insert(path.rfind('/') + 1, "..%5C"); }},
};

/// Changes of the headers: a name to remove, or a header to set in its place.
const std::vector<std::pair<std::string, std::string>> headerTricks = {
    {"Content-Type", ""},
    {"Content-Type", "text/plain"},
    {"Content-Type", "application/x-www-form-urlencoded"},
    {"Content-Type", "application/json; charset=latin1"},
    {"X-HTTP-Method-Override", "PATCH"},
    {"X-HTTP-Method-Override", "PUT"},
    {"X-HTTP-Method-Override", "DELETE"},
    {"X-HTTP-Method-Override", "GET"},
    {"X-HTTP-Method-Override", "patch"},
    {"X-HTTP-Method-Override", "PATCH, PUT"},
    {"Content-Encoding", "gzip"},
    {"X-Parse-Application-Id", ""},
    {"X-Parse-Application-Id", "x"},
    {"X-Parse-REST-API-Key", ""},
    {"X-Parse-Master-Key", "x"},
    {"X-Parse-Maintenance-Key", "x"},
    {"X-Parse-Session-Token", "r:x"},
    {"X-Parse-Revocable-Session", "1"},
    {"X-Parse-Installation-Id", "../x"},
    {"X-Forwarded-For", "10.1.2.3"},
    {"Expect", "100-continue"},
    {"Authorization", "Bearer x"},
    {"Authorization", "Basic eDp4"},
};

/// Bodies in place of the whole body.
const std::vector<std::string> hostileBodies = {
    "",
    "{",
    "null",
    "[]",
    R"("x")",
    "5",
    "\xef\xbb\xbf{}",
    R"({"a":1,"a":2})",
    nestedArrays(100),
    nestedObjects(100),
    R"({"__proto__":{"isAdmin":true}})",
    "\xff\xfe",
    "{\"a\":\"\xc3\x28\"}",
    manyOf(quoted(std::string(1'000, 'b')), 1'100, true),
    "[" + manyOf("{}", 20'000, false) + "]",
};

/// Access lists as an attacker writes them, in place of a row's `ACL`.
const std::vector<std::string> hostileAcls = {
    R"({"x":null})",
    R"({"__type":null})",
    R"({"*":{"read":true,"write":true}})",
    R"({"*":{"write":"yes"}})",
    R"({"{ownUid}":{"write":true},"{uid}":{"write":true}})",
    R"({"role:x":5})",
    R"({"toString":{"read":true}})",
    "[]",
    R"("x")",
    "null",
};

/// Batches of operations, in place of any field's value.
const std::vector<std::string> hostileBatches = {
    R"({"__op":"Batch","ops":5})",
    R"({"__op":"Batch","ops":{"a":1}})",
    R"({"__op":"Batch","ops":[]})",
    R"({"__op":"Batch","ops":[5]})",
    R"({"__op":"Batch","ops":[{"__op":"Increment","amount":1}]})",
    R"({"__op":"Batch","ops":[{"__op":"Add","objects":[1]},{"__op":"Remove","objects":[1]}]})",
    R"({"__op":"Batch","ops":[{"__op":"Batch","ops":[]}]})",
    R"({"__op":"Batch"})",
};

/// The names of an object's own members, which a server may take for its own.
const std::vector<std::string> memberNames = {
    "toString",  "valueOf", "hasOwnProperty",       "isPrototypeOf",    "constructor",
    "__proto__", "toJSON",  "propertyIsEnumerable", "__defineGetter__", "toLocaleString",
};

/// Parse's operations, as they go with a field.
const std::vector<std::string> fieldOperations = {
    R"({"__op":"Increment","amount":1})",
    R"({"__op":"Add","objects":[1]})",
    R"({"__op":"AddUnique","objects":["a"]})",
    R"({"__op":"AddRelation","objects":[{pointer}]})",
    R"({"__op":"RemoveRelation","objects":[{pointer}]})",
    R"({"__op":"Remove","objects":["a"]})",
    R"({"__op":"Delete"})",
    R"({"__op":"Batch","ops":[{"__op":"Increment","amount":1}]})",
};

/// What goes where a text is expected.
const std::vector<std::string> notTexts = {
    R"({"toString":1,"valueOf":1})",
    R"({"toString":"x"})",
    R"(["x"])",
    "[]",
    "{}",
    R"({"$ne":null})",
    R"({"__type":"Date","iso":"2026-12-30T00:00:00.000Z"})",
    R"([{"a":1}])",
    "5",
    "null",
    "true",
};

/// A query's fields, its operators and values of every kind.
const std::vector<std::string> queryFields = {
    "songId", "startTime", "objectId", "createdAt", "updatedAt", "sessionToken",
    "user",   "songId.x",  "ACL",      "_rperm",    "expiresAt", "noSuchField",
};
const std::vector<std::string> queryOperators = {
    "",         "$eq",          "$ne",      "$lt",           "$lte",
    "$gt",      "$gte",         "$in",      "$nin",          "$all",
    "$exists",  "$containedBy", "$regex",   "$select",       "$dontSelect",
    "$inQuery", "$notInQuery",  "$options", "$relativeTime", "$text",
};
const std::vector<std::string> queryValues = {
    "-1",
    "0",
    "1.5",
    "1e400",
    "9007199254740993",
    R"("a")",
    R"("%")",
    R"("")",
    "null",
    "true",
    "[]",
    "[1]",
    "[null]",
    R"(["a"])",
    "{}",
    R"({"__type":"Date","iso":"2026-01-01T00:00:00.000Z"})",
    R"({"__type":"Date","iso":"x"})",
    R"({"__type":"Pointer","className":"_User","objectId":"x"})",
    R"({"toString":1})",
    R"({"$regex":"a"})",
    R"({"query":{"className":"_User","where":{}},"key":"objectId"})",
};
/// The other parameters of a class query, with the names that they may take.
const std::vector<std::pair<std::string, std::string>> queryParameters = {
    {"order", "songId.length"}, {"order", "createdAt.x"},
    {"order", "-songId,,"},     {"order", "$score"},
    {"keys", "$score"},         {"keys", "songId.x"},
    {"keys", "toString"},       {"include", "user"},
    {"include", "songId.x"},    {"limit", "0"},
    {"skip", "1e400"},          {"count", "x"},
    {"excludeKeys", "songId"},  {"readPreference", "x"},
    {"explain", "true"},        {"hint", "x"},
};
/// The realtime database's filters, with values of every kind.
const std::vector<std::string> databaseFilters = {"orderBy",    "equalTo",      "startAt",
                                                  "endAt",      "limitToFirst", "limitToLast",
                                                  "startAfter", "endBefore"};
const std::vector<std::string> databaseFilterValues = {
    R"("$key")",
    R"("$value")",
    R"("$priority")",
    R"("scoreViolin")",
    R"("a/b")",
    "5",
    "-1",
    "1.5",
    "1e400",
    R"("a")",
    "true",
    "null",
    "[]",
    "{}",
    "0",
    "",
    R"("")",
    R"("__proto__")",
};

/// A body, compressed as the encoding says.
std::string compressed(const std::string& body, const std::string& encoding) {
    z_stream stream{};
    // 15 bits of window, and 16 more for a gzip header and trailer.
    if (deflateInit2(&stream, 6, Z_DEFLATED, encoding == "gzip" ? 31 : 15, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return body;
    std::string out(deflateBound(&stream, uLong(body.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = uInt(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

/// A UTF-8 text of ASCII as UTF-16, little end first, as a charset of that name sends it.
std::string utf16(const std::string& text) {
    std::string out;
    for (const char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

/// Every node of the value, with its place.
void collectNodes(json& value, const std::string& place,
                  std::vector<std::pair<json*, std::string>>& nodes) {
    nodes.emplace_back(&value, place);
    if (value.is_object()) {
        for (auto& [key, child] : value.items())
            collectNodes(child, place + "/" + key, nodes);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            collectNodes(value[i], place + "/" + std::to_string(i), nodes);
    }
}

/// The objects of the value, with their places.
std::vector<std::pair<json*, std::string>> objectNodes(json& value) {
    std::vector<std::pair<json*, std::string>> nodes;
    collectNodes(value, "", nodes);
    std::erase_if(nodes, [](const auto& node) { return !node.first->is_object(); });
    return nodes;
}

std::string shortened(const std::string& text, std::size_t length = 60) {
    std::string printable;
    for (const unsigned char c : text.substr(0, length))
        printable += c < 0x20 || c == 0x7f ? '?' : char(c);
    return text.size() > length ? printable + "...(" + std::to_string(text.size()) + " bytes)"
                                : printable;
}

/// A JSON text that goes into a body as it stands.
std::string rawValue(const std::string& text) {
    return raw + text;
}

} // namespace

const std::string noAddress = "no address: ";

const std::vector<Mutation>& mutations() {
    static const std::vector<Mutation> table = {
        {"value", 8,
         [](Chance& chance, Attempt& attempt, const Scene& scene) {
             if (!attempt.json)
                 return false;
             std::vector<std::pair<json*, std::string>> nodes;
             collectNodes(*attempt.json, "", nodes);
             // The whole body only now and then.
             const auto& [node, place] = nodes.size() > 1 && !chance.oneIn(8)
                                             ? nodes[1 + chance.index(nodes.size() - 1)]
                                             : nodes[0];
             const std::string value =
                 filled(chance.anyOf(hostileValues), scene, attempt.bearer, attempt.named);
             *node = rawValue(value);
             attempt.mutations.push_back("value at '" + place + "' = " + shortened(value));
             return true;
         }},
        {"key", 3,
         [](Chance& chance, Attempt& attempt, const Scene& scene) {
             if (!attempt.json)
                 return false;
             std::vector<std::pair<json*, std::string>> nodes = objectNodes(*attempt.json);
             if (nodes.empty())
                 return false;
             auto& [object, place] = chance.anyOf(nodes);
             const std::string key =
                 filled(chance.anyOf(hostileKeys), scene, attempt.bearer, attempt.named);
             if (!object->empty() && chance.oneIn(2)) {
                 auto item = object->begin();
                 std::advance(item, chance.index(object->size()));
                 const std::string old = item.key();
                 json value = *item;
                 object->erase(old);
                 (*object)[key] = std::move(value);
                 attempt.mutations.push_back("key '" + shortened(place + "/" + old) +
                                             "' renamed '" + shortened(key) + "'");
             } else {
                 (*object)[key] = rawValue(
                     filled(chance.anyOf(hostileValues), scene, attempt.bearer, attempt.named));
                 attempt.mutations.push_back("key '" + shortened(key) + "' added at '" + place +
                                             "'");
             }
             return true;
         }},
        {"path", 3,
         [](Chance& chance, Attempt& attempt, const Scene&) {
             const auto& [name, trick] = chance.anyOf(pathTricks);
             attempt.path = trick(chance, attempt.path);
             attempt.mutations.push_back("path: " + name);
             return true;
         }},
        {"an address that no route has",
         2,
         [](Chance& chance, Attempt& attempt, const Scene&) {
             // An empty name mostly, which a router may join to the next.
             const std::vector<std::string> tricks = {"an empty name after the service",
                                                      "an empty name after the service",
                                                      "an empty name after the service",
                                                      "a doubled slash",
                                                      "a doubled start",
                                                      "a dot segment",
                                                      "a bad escape"};
             const std::string& name = chance.anyOf(tricks);
             attempt.path =
                 std::ranges::find(pathTricks, name, &decltype(pathTricks)::value_type::first)
                     ->second(chance, attempt.path);
             attempt.mutations.push_back(noAddress + name);
             return true;
         },
         // Requests that are answered 200 when their address is plain. The door refuses a Parse
         // address that no route has on its own, and the database a key that is empty, so most go
         // where the address alone decides: a write at the root, which an empty name joins.
         {"db like", "db like", "db like", "db versions", "alive", "config"}},
        {"query", 2,
         [](Chance& chance, Attempt& attempt, const Scene&) {
             const auto& [name, value] = chance.anyOf(hostileQueries);
             // Once in a while the name comes twice, which some readers take for a list.
             if (!chance.oneIn(3))
                 std::erase_if(attempt.query, [&](const auto& pair) { return pair.first == name; });
             attempt.query.emplace_back(name, value);
             attempt.mutations.push_back("query " + name + "=" + shortened(value));
             return true;
         }},
        {"header", 2,
         [](Chance& chance, Attempt& attempt, const Scene&) {
             const auto& [name, value] = chance.anyOf(headerTricks);
             std::erase_if(attempt.headers,
                           [&](const auto& header) { return header.first == name; });
             if (!value.empty())
                 attempt.headers.emplace_back(name, value);
             attempt.mutations.push_back("header " + name + ": " +
                                         (value.empty() ? "(none)" : value));
             return true;
         }},
        {"body", 1,
         [](Chance& chance, Attempt& attempt, const Scene&) {
             attempt.json.reset();
             attempt.body = chance.anyOf(hostileBodies);
             attempt.mutations.push_back("body " + shortened(attempt.body, 30));
             return true;
         }},
        {"method", 1,
         [](Chance& chance, Attempt& attempt, const Scene&) {
             const std::vector<std::string> methods = {"GET",   "POST", "PUT",    "DELETE",
                                                       "PATCH", "HEAD", "OPTIONS"};
             const std::string method = chance.anyOf(methods);
             std::erase_if(attempt.headers, [](const auto& header) {
                 return header.first == "X-HTTP-Method-Override";
             });
             attempt.method = method == "PATCH" ? "POST" : method;
             if (method == "PATCH")
                 attempt.headers.emplace_back("X-HTTP-Method-Override", "PATCH");
             attempt.mutations.push_back("method " + method);
             return true;
         }},
        {"chunked", 3,
         [](Chance& chance, Attempt& attempt, const Scene&) {
             if (attempt.method == "GET" || attempt.method == "HEAD")
                 return false;
             const std::vector<std::size_t> sizes = {1, 7, 100, 4096, 65536};
             attempt.isChunked = true;
             attempt.chunkSize = chance.anyOf(sizes);
             attempt.mutations.push_back("chunked by " + std::to_string(attempt.chunkSize));
             return true;
         }},
        {"many updates",
         1,
         [](Chance& chance, Attempt& attempt, const Scene&) {
             if (!attempt.json || !attempt.json->is_object())
                 return false;
             if (std::ranges::none_of(attempt.json->items(), [](const auto& item) {
                     return item.key().find('#') != std::string::npos;
                 }))
                 return false;
             // Up to as many as a player's body holds: of removals, the shortest updates.
             const std::vector<int> counts = {50, 500, 4'000};
             attempt.copies = attempt.route == "db marks" ? 16'000 : chance.anyOf(counts);
             attempt.mutations.push_back(std::to_string(attempt.copies) + " updates");
             return true;
         },
         {"db marks", "db profile update", "db like"}},
        {"after a refusal", 1,
         [](Chance&, Attempt& attempt, const Scene&) {
             attempt.isAfterRefusal = true;
             attempt.mutations.push_back("after a refusal on its connection");
             return true;
         }},
        {"query values", 2,
         [](Chance& chance, Attempt& attempt, const Scene&) {
             const bool isClassQuery = std::ranges::any_of(
                 attempt.query, [](const auto& pair) { return pair.first == "where"; });
             if (attempt.path.starts_with("/database/") && attempt.method == "GET") {
                 const std::string& name = chance.anyOf(databaseFilters);
                 const std::string& value = chance.anyOf(databaseFilterValues);
                 std::erase_if(attempt.query, [&](const auto& pair) { return pair.first == name; });
                 attempt.query.emplace_back(name, value);
                 attempt.mutations.push_back("filter " + name + "=" + value);
                 return true;
             }
             if (!isClassQuery)
                 return false;
             if (chance.oneIn(4)) {
                 const auto& [name, value] = chance.anyOf(queryParameters);
                 attempt.query.emplace_back(name, value);
                 attempt.mutations.push_back("query " + name + "=" + value);
                 return true;
             }
             const std::string& field = chance.anyOf(queryFields);
             const std::string& operation = chance.anyOf(queryOperators);
             const std::string& value = chance.anyOf(queryValues);
             const std::string where =
                 "{" + quoted(field) + ":" +
                 (operation.empty() ? value : "{" + quoted(operation) + ":" + value + "}") + "}";
             std::erase_if(attempt.query, [](const auto& pair) { return pair.first == "where"; });
             // As a query, as a POST that says it is a GET, or as one request of a batch.
             const std::size_t form = chance.index(3);
             if (form == 0) {
                 attempt.query.emplace_back("where", where);
             } else {
                 const std::string get = R"({"_method":"GET","where":)" + where + "}";
                 const std::string classPath = attempt.path;
                 attempt.method = "POST";
                 attempt.json = nlohmann::json::object();
                 if (form == 1) {
                     attempt.json = rawValue(get);
                 } else {
                     attempt.path = "/parse/batch";
                     attempt.json =
                         rawValue(R"({"requests":[{"method":"GET","path":)" + quoted(classPath) +
                                  R"(,"body":{"where":)" + where + "}}]}");
                 }
             }
             attempt.mutations.push_back(std::string(form == 0   ? "where "
                                                     : form == 1 ? "where, as a POST, "
                                                                 : "where, in a batch, ") +
                                         where);
             return true;
         }},
        {"compressed or another charset", 2,
         [](Chance& chance, Attempt& attempt, const Scene&) {
             if (attempt.method == "GET" || attempt.method == "HEAD")
                 return false;
             // Deeper than any route takes, now and then, to see the bound hold after decoding.
             const bool isDeep = chance.oneIn(2);
             if (isDeep)
                 attempt.json = rawValue(chance.oneIn(2) ? nestedArrays(40) : nestedObjects(40));
             const std::vector<std::string> encodings = {"gzip", "deflate", "utf-16"};
             attempt.encoding = chance.anyOf(encodings);
             std::erase_if(attempt.headers,
                           [](const auto& header) { return header.first == "Content-Type"; });
             const std::vector<std::string> charsets = {"utf-16", "utf-16le", "latin1", "utf-32",
                                                        "us-ascii"};
             const std::string charset =
                 attempt.encoding == "utf-16" ? "utf-16" : chance.anyOf(charsets);
             attempt.headers.emplace_back("Content-Type",
                                          chance.oneIn(2) && attempt.encoding != "utf-16"
                                              ? "application/json"
                                              : "application/json; charset=" + charset);
             attempt.mutations.push_back("as " + attempt.encoding + (isDeep ? ", 40 deep" : ""));
             return true;
         }},
        {"access lists and batches", 2,
         [](Chance& chance, Attempt& attempt, const Scene& scene) {
             if (!attempt.json || !attempt.json->is_object())
                 return false;
             if (chance.oneIn(2)) {
                 const std::string acl =
                     filled(chance.anyOf(hostileAcls), scene, attempt.bearer, attempt.named);
                 (*attempt.json)["ACL"] = rawValue(acl);
                 attempt.mutations.push_back("ACL " + acl);
                 return true;
             }
             std::string key = "newField";
             if (!attempt.json->empty() && chance.oneIn(2)) {
                 auto item = attempt.json->begin();
                 std::advance(item, chance.index(attempt.json->size()));
                 key = item.key();
             }
             const std::string& batch = chance.anyOf(hostileBatches);
             (*attempt.json)[key] = rawValue(batch);
             attempt.mutations.push_back("'" + shortened(key) + "' = " + batch);
             return true;
         }},
        {"no text where one goes", 2,
         [](Chance& chance, Attempt& attempt, const Scene&) {
             if (!attempt.json)
                 return false;
             std::vector<std::pair<json*, std::string>> nodes;
             collectNodes(*attempt.json, "", nodes);
             std::erase_if(nodes, [](const std::pair<json*, std::string>& node) {
                 return !node.first->is_string() ||
                        node.first->get<std::string>().starts_with("\x01");
             });
             if (nodes.empty())
                 return false;
             auto& [node, place] = chance.anyOf(nodes);
             const std::string& value = chance.anyOf(notTexts);
             *node = rawValue(value);
             attempt.mutations.push_back("'" + place + "' = " + value);
             return true;
         }},
        {"a member's name with an operation", 2,
         [](Chance& chance, Attempt& attempt, const Scene& scene) {
             if (!attempt.json || !attempt.json->is_object())
                 return false;
             const std::string& name = chance.anyOf(memberNames);
             const std::string operation =
                 filled(chance.anyOf(fieldOperations), scene, attempt.bearer, attempt.named);
             (*attempt.json)[name] = rawValue(operation);
             attempt.mutations.push_back("'" + name + "' = " + operation);
             return true;
         }},
        {"a member's name as a key",
         2,
         [](Chance& chance, Attempt& attempt, const Scene&) {
             if (!attempt.json || !attempt.path.starts_with("/database/"))
                 return false;
             std::vector<std::pair<json*, std::string>> nodes = objectNodes(*attempt.json);
             if (nodes.empty())
                 return false;
             // Values that the database takes, so that the write is taken and read back.
             const std::vector<std::string> values = {"true", "5", R"("x")", R"({"a":1})",
                                                      R"({"toString":true})"};
             auto& [object, place] = chance.anyOf(nodes);
             // The one name that an object without care takes for its prototype, mostly.
             const std::string name = chance.oneIn(2) ? "__proto__" : chance.anyOf(memberNames);
             const std::string& value = chance.anyOf(values);
             (*object)[name] = rawValue(value);
             attempt.mutations.push_back("'" + place + "/" + name + "' = " + value);
             return true;
         },
         {"db profile write", "db private write", "db profile update", "db challenge run"}},
        {"an update's key with an empty part",
         2,
         [](Chance& chance, Attempt& attempt, const Scene&) {
             const bool isUpdate = std::ranges::any_of(attempt.headers, [](const auto& header) {
                 return header.first == "X-HTTP-Method-Override" && header.second == "PATCH";
             });
             if (!isUpdate || !attempt.json || !attempt.json->is_object() ||
                 attempt.json->empty() || !attempt.path.starts_with("/database/"))
                 return false;
             auto item = attempt.json->begin();
             std::advance(item, chance.index(attempt.json->size()));
             const std::string old = item.key();
             std::string key = old;
             const auto slash = key.find('/');
             const std::size_t where = chance.index(3);
             if (where == 0 && slash != std::string::npos)
                 key.insert(slash, "/");
             else
                 key = where == 1 ? "/" + key : key + "/";
             json value = *item;
             attempt.json->erase(old);
             (*attempt.json)[key] = std::move(value);
             attempt.mutations.push_back("update key '" + shortened(key) + "'");
             return true;
         },
         {"db profile update", "db like"}},
        {"past its bound",
         1,
         [](Chance& chance, Attempt& attempt, const Scene&) {
             if (attempt.method == "GET" || attempt.method == "HEAD" ||
                 attempt.path.starts_with("/storage/"))
                 return false;
             // Past the route's limit, and otherwise as it was: the body padded with what JSON
             // reads past, or with a long text now and then.
             const std::size_t bound = attempt.bound();
             const std::string padding(bound + 10 * 1024, ' ');
             // A player's own request is padded, so that only the bound stands in its way.
             const bool isOwn = attempt.bearer >= 0 && attempt.bearer == attempt.named;
             const bool isPadded = isOwn || !chance.oneIn(3);
             attempt.json = rawValue(
                 isPadded ? padding + attempt.bodyText()
                          : manyOf(quoted(std::string(1'000, 'b')), int(bound / 1'000 + 10), true));
             if (!chance.oneIn(4)) {
                 attempt.isChunked = true;
                 attempt.chunkSize = chance.oneIn(2) ? 4096 : 65536;
             }
             attempt.mutations.push_back(std::string(isPadded ? "padded" : "texts") +
                                         " past its bound" +
                                         (attempt.isChunked ? ", chunked" : ""));
             return true;
         },
         // A player's own writes, which take a body within the bound.
         {"db experience", "db profile write", "db score", "db private write", "guest account",
          "alive"}},
        {"hung up",
         1,
         [](Chance&, Attempt& attempt, const Scene&) {
             attempt.isHungUp = true;
             attempt.mutations.push_back("its client hangs up once it is sent");
             return true;
         },
         // What makes something that a limit counts.
         {"guest account", "newcomer's sign-up", "newcomer's assertion", "guest picture"}},
        {"a burst",
         1,
         [](Chance& chance, Attempt& attempt, const Scene&) {
             if (attempt.bearer < 0)
                 return false;
             attempt.burst = chance.integer(2, 8);
             attempt.mutations.push_back("sent " + std::to_string(attempt.burst) +
                                         " times at once");
             return true;
         },
         {"db profile update", "db marks", "db record write", "db like", "record", "db records"}},
    };
    return table;
}

Attempt attemptOf(const Route& route, const Scene& scene, int bearer, int named) {
    Attempt attempt{.route = route.name, .bearer = bearer, .named = named};
    const std::string path = filled(route.path, scene, bearer, named);
    const auto question = path.find('?');
    attempt.path = path.substr(0, question);
    if (question != std::string::npos) {
        std::string query = path.substr(question + 1);
        for (std::size_t at = 0; at <= query.size();) {
            const auto end = std::min(query.find('&', at), query.size());
            const std::string pair = query.substr(at, end - at);
            const auto equals = pair.find('=');
            attempt.query.emplace_back(pair.substr(0, equals),
                                       equals == std::string::npos ? "" : pair.substr(equals + 1));
            at = end + 1;
        }
    }
    attempt.method = route.method == "PATCH" ? "POST" : route.method;
    if (route.method == "PATCH")
        attempt.headers.emplace_back("X-HTTP-Method-Override", "PATCH");
    const bool isBorne = bearer != -1;
    const std::string tokenName = route.keys == Keys::Database ? "{idToken}"
                                  : route.keys == Keys::Bearer ? "{facebookToken}"
                                                               : "{session}";
    const std::string token = filled(tokenName, scene, bearer, named);
    switch (route.keys) {
    case Keys::None:
        break;
    case Keys::Parse:
        attempt.headers.emplace_back("X-Parse-Application-Id", scene.applicationId);
        attempt.headers.emplace_back("X-Parse-REST-API-Key", scene.restKey);
        attempt.headers.emplace_back("Content-Type", "application/json");
        if (isBorne)
            attempt.headers.emplace_back("X-Parse-Session-Token", token);
        break;
    case Keys::Database:
        if (isBorne)
            attempt.query.emplace_back("auth", token);
        break;
    case Keys::Storage:
        if (isBorne)
            attempt.headers.emplace_back("X-Parse-Session-Token", token);
        break;
    case Keys::Identity:
        attempt.query.emplace_back("key", scene.identityKey);
        attempt.headers.emplace_back("Content-Type", "application/json");
        break;
    case Keys::Bearer:
        if (isBorne)
            attempt.headers.emplace_back("Authorization", "Bearer " + token);
        attempt.headers.emplace_back("Content-Type", "application/json");
        break;
    }
    if (!route.where.empty())
        attempt.query.emplace_back("where", filled(route.where, scene, bearer, named));
    if (route.body == "{picture}") {
        attempt.body = scene.picture;
        attempt.headers.emplace_back("Content-Type", "image/png");
    } else {
        attempt.body = filled(route.body, scene, bearer, named);
        auto parsed = json::parse(attempt.body, nullptr, false);
        if (!parsed.is_discarded() && !attempt.body.empty())
            attempt.json = std::move(parsed);
    }
    return attempt;
}

std::string Attempt::bodyText() const {
    if (!json)
        return body;
    nlohmann::json value = *json;
    if (value.is_object()) {
        // The updates whose keys have a place for a number, once or that many times.
        nlohmann::json copied = nlohmann::json::object();
        for (const auto& [key, child] : value.items()) {
            const auto hash = key.find('#');
            for (int copy = 0; copy < (hash == std::string::npos ? 1 : copies); ++copy) {
                std::string name = key;
                if (hash != std::string::npos)
                    name.replace(hash, 1, copies == 1 ? "" : std::to_string(copy));
                copied[name] = child;
            }
        }
        value = std::move(copied);
    }
    const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The values that go as they stand, written out in one pass however many there are.
    static const std::string start = "\"\\u0001raw:";
    std::string written;
    written.reserve(text.size());
    std::size_t copied = 0;
    for (auto at = text.find(start); at != std::string::npos; at = text.find(start, at)) {
        written.append(text, copied, at - copied);
        // Their texts were JSON, so their quotes and backslashes came out escaped.
        std::size_t end = at + start.size();
        std::string unescaped;
        while (end < text.size() && text[end] != '"') {
            if (text[end] == '\\') {
                ++end;
                const char escaped = text[end];
                if (escaped == 'u') {
                    unescaped += char(std::stoi(text.substr(end + 1, 4), nullptr, 16));
                    end += 4;
                } else {
                    unescaped += escaped == 'n'   ? '\n'
                                 : escaped == 't' ? '\t'
                                 : escaped == 'r' ? '\r'
                                 : escaped == 'b' ? '\b'
                                 : escaped == 'f' ? '\f'
                                                  : escaped;
                }
            } else {
                unescaped += text[end];
            }
            ++end;
        }
        written += unescaped;
        at = copied = end + 1;
    }
    written.append(text, copied);
    return written;
}

std::size_t Attempt::bound() const {
    // The service as the server reads it: its letters unescaped, in small letters.
    std::string service;
    for (std::size_t at = 0; at < path.size() && service.size() < 24; ++at) {
        if (path[at] == '%' && at + 2 < path.size() && std::isxdigit(path[at + 1]) &&
            std::isxdigit(path[at + 2])) {
            service += char(std::tolower(std::stoi(path.substr(at + 1, 2), nullptr, 16)));
            at += 2;
        } else {
            service += char(std::tolower(static_cast<unsigned char>(path[at])));
        }
    }
    constexpr std::size_t kibibyte = 1024;
    return service.starts_with("/parse")                 ? 1024 * kibibyte
           : service.starts_with("/database/")           ? 256 * kibibyte
           : service.starts_with("/storage/songs")       ? 16 * 1024 * kibibyte
           : service.starts_with("/storage/sharedsongs") ? 16 * 1024 * kibibyte
           : service.starts_with("/storage/")            ? 1024 * kibibyte
                                                         : 100 * kibibyte;
}

std::string Attempt::pastBound() const {
    const std::size_t bound = this->bound();
    const std::string text = bodyText();
    if (text.size() > bound)
        return "a body of " + std::to_string(text.size()) + " bytes, past the route's " +
               std::to_string(bound);
    // Parse's bound of 32 levels, and a level or two for how one counts them.
    constexpr int deepest = 34;
    int depth = 0;
    int deepestSeen = 0;
    for (std::size_t at = 0; path.starts_with("/parse") && at < text.size(); ++at) {
        if (text[at] == '"') {
            for (++at; at < text.size() && text[at] != '"'; ++at)
                at += text[at] == '\\';
        } else if (text[at] == '[' || text[at] == '{') {
            deepestSeen = std::max(deepestSeen, ++depth);
        } else if (text[at] == ']' || text[at] == '}') {
            --depth;
        }
    }
    return deepestSeen > deepest ? "a body " + std::to_string(deepestSeen) + " deep" : "";
}

std::string Attempt::bytes() const {
    std::string text = bodyText();
    std::string lines;
    if (encoding == "utf-16") {
        text = utf16(text);
    } else if (!encoding.empty()) {
        text = compressed(text, encoding);
        lines += "Content-Encoding: " + encoding + "\r\n";
    }
    std::string target = path;
    if (!query.empty())
        target += "?" + encodeQuery(query);
    for (const auto& [name, value] : headers)
        lines += name + ": " + value + "\r\n";
    const bool hasBody =
        !text.empty() || (method != "GET" && method != "HEAD" && method != "DELETE");
    if (isChunked)
        return requestHead(method, target, lines + "Transfer-Encoding: chunked\r\n") +
               chunked(text, chunkSize);
    if (hasBody)
        lines += "Content-Length: " + std::to_string(text.size()) + "\r\n";
    return requestHead(method, target, lines) + text;
}

std::string Attempt::describe() const {
    const auto who = [](int index) {
        return index == -1   ? std::string("nobody")
               : index == -2 ? std::string("a stranger")
                             : "player " + std::to_string(index);
    };
    std::string target = path;
    if (!query.empty())
        target += "?" + encodeQuery(query);
    std::string text = route + ": " + method + " " + shortened(target, 200) + " (by " +
                       who(bearer) + ", naming " + who(named) + ")";
    for (const auto& [name, value] : headers) {
        if (name.starts_with("X-HTTP") || name.starts_with("Content") ||
            name.starts_with("Expect") || name.starts_with("X-Forwarded"))
            text += "\n    " + name + ": " + value;
    }
    const std::string sent = bodyText();
    if (!sent.empty())
        text += "\n    body: " + shortened(sent, 300);
    if (isChunked)
        text += "\n    sent chunked";
    if (!mutations.empty()) {
        text += "\n    changed:";
        for (const std::string& mutation : mutations)
            text += " [" + mutation + "]";
    }
    return text;
}

std::string refusalBytes(Chance& chance, const Scene& scene) {
    const std::string parseKeys = "X-Parse-Application-Id: " + scene.applicationId +
                                  "\r\nX-Parse-REST-API-Key: " + scene.restKey +
                                  "\r\nContent-Type: application/json\r\n";
    const auto withBody = [](const std::string& body) {
        return "Content-Length: " + std::to_string(body.size()) + "\r\n";
    };
    const std::string deep = nestedArrays(100);
    const std::vector<std::string> refusals = {
        requestHead("POST", "/parse/functions/checkServerAlive", parseKeys + withBody(deep)) + deep,
        requestHead("POST", "/parse/functions/checkServerAlive", parseKeys + withBody("{")) + "{",
        requestHead("PUT", "/database/Users/x.json?auth=x", withBody("1")) + "1",
        requestHead("GET", "/database/Users/x", ""),
        requestHead("GET", "/storage/Songs/..%2Fx", ""),
        requestHead("POST", "/parse/functions/noSuchFunction", parseKeys + withBody("{}")) + "{}",
        requestHead("PUT", "/database/Users/x.json", "Content-Length: 9999999\r\n"),
    };
    return chance.anyOf(refusals);
}

} // namespace virelle::test
