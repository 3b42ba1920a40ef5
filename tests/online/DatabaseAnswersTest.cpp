/*
 * Pins the answers of the backend's database, comparing bodies as text so that key order and
 * number format count too. One test replays a table of requests over a single tree: a write stores
 * it, reads and queries look at it from different sides, and later writes change what the last
 * read returns. The other plants a tree in the older one-row table, restarts the backend to
 * trigger the carry-over and reads the result. Both go through send, which turns an Exchange into
 * an authorised HTTP request.
 */
#include "engine/net/Url.h"
#include "support/LocalBackend.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

/// One request of the operator and the answer that it has: its status and its body, byte for byte.
struct Exchange {
    const char* method;
    /// The path, and after a "?" the query without the secret.
    const char* target;
    const char* body;
    int status;
    // Whole-number keys such as 9 and 10 are printed first, by value. In plain reads the other
    // keys follow by length in bytes and then byte by byte: B, b, -1, 01, zz, é, since é takes two
    // bytes. In the same way text comes before flags and songs. The reply to a PUT instead keeps
    // the order in which those other keys were sent, so zz precedes b there.
    const char* answer;
};

/// A tree whose keys, numbers, lists and empty members show how the database orders, prints and
/// prunes what it holds.
constexpr auto fixture = R"({
  "songs": {
    "zz": {"title": "Late", "plays": 3, "at": {"day": 2}},
    "b": {"title": "Early", "plays": 10, "at": {"day": 1}},
    "10": {"title": "Ten", "plays": 1.5},
    "9": {"title": "Nine", "plays": -2, "gone": null, "none": {}},
    "-1": {"title": "Minus", "plays": true},
    "01": {"title": "Zero one", "plays": "many"},
    "B": {"title": "Upper"},
    "\u00e9": {"title": "\u00c9t\u00e9 \ud83c\udfbb"}
  },
  "numbers": [1e15, 1e-7, 0.1, -0, 9007199254740991, -9.007199254740991e15, 5e-324, null, 7],
  "flags": {"on": true, "off": false},
  "empty": {"nothing": {"at": {}}, "none": null},
  "text": "plain"
})";

struct DatabaseAnswersTest : ::testing::Test {
    // Splits the target at its "?": "songs?shallow=true" becomes songs.json?shallow=true&auth= and
    // the secret, plain "songs" becomes songs.json?auth= and the secret, and an empty target
    // leaves just .json, the root. The status and answer fields are not read, so a caller that
    // checks the response itself may put anything there.
    HttpResponse send(const Exchange& exchange) {
        const std::string_view target = exchange.target;
        const auto query = target.find('?');
        std::string url =
            backend.deployment().database.url + std::string(target.substr(0, query)) + ".json?" +
            (query == std::string_view::npos ? std::string()
                                             : std::string(target.substr(query + 1)) + "&");
        url += "auth=" + backend.databaseSecret();
        std::string method = exchange.method;
        HttpRequest request{.url = url, .body = exchange.body};
        // Sent as a POST whose header names PATCH, so these exchanges cover the backend's method
        // override and not a native PATCH.
        if (method == "PATCH") {
            method = "POST";
            request.headers.emplace_back("X-HTTP-Method-Override", "PATCH");
        }
        request.method = method;
        return backend.fetch(request);
    }

    LocalBackend backend{1'790'000'000'000};
};

// What each request answers, pinned so that a change of how the tree is kept shows as a change of
// an answer.
TEST_F(DatabaseAnswersTest, EveryRequestAnswersAsBefore) {
    // The order of the rows matters, as a write changes what later rows read. Queries select by
    // rank: by $key the ranges fit the order -1, 01, 9, 10, B, b, so endAt "9" takes -1 and 01 but
    // not 10. By plays, a missing value ranks first, then true, numbers and texts: startAt=2 with
    // limitToFirst=2 takes zz (3) and b (10), and limitToLast=3 takes those and 01 ("many"). By
    // title up to "Z", "Zero one" is out because it sorts after "Z" alone.
    const Exchange exchanges[] = {
        {"PUT", "", fixture, 200,
         R"({"songs":{"9":{"title":"Nine","plays":-2},"10":{"title":"Ten","plays":1.5},)"
         R"("zz":{"title":"Late","plays":3,"at":{"day":2}},"b":{"title":"Early",)"
         R"("plays":10,"at":{"day":1}},"-1":{"title":"Minus","plays":true},)"
         R"("01":{"title":"Zero one","plays":"many"},"B":{"title":"Upper"},)"
         R"("é":{"title":"Été 🎻"}},"numbers":{"0":1000000000000000,"1":1e-7,)"
         R"("2":0.1,"3":0,"4":9007199254740991,"5":-9007199254740991,"6":5e-324,"8":7},)"
         R"("flags":{"on":true,"off":false},"text":"plain"})"},
        {"GET", "", "", 200,
         R"({"text":"plain","flags":{"on":true,"off":false},"songs":{"9":{"plays":-2,)"
         R"("title":"Nine"},"10":{"plays":1.5,"title":"Ten"},"B":{"title":"Upper"},)"
         R"("b":{"at":{"day":1},"plays":10,"title":"Early"},"-1":{"plays":true,)"
         R"("title":"Minus"},"01":{"plays":"many","title":"Zero one"},)"
         R"("zz":{"at":{"day":2},"plays":3,"title":"Late"},"é":{"title":"Été 🎻"}},)"
         R"("numbers":{"0":1000000000000000,"1":1e-7,"2":0.1,"3":0,)"
         R"("4":9007199254740991,"5":-9007199254740991,"6":5e-324,"8":7}})"},
        {"GET", "songs", "", 200,
         R"({"9":{"plays":-2,"title":"Nine"},"10":{"plays":1.5,"title":"Ten"},)"
         R"("B":{"title":"Upper"},"b":{"at":{"day":1},"plays":10,"title":"Early"},)"
         R"("-1":{"plays":true,"title":"Minus"},"01":{"plays":"many",)"
         R"("title":"Zero one"},"zz":{"at":{"day":2},"plays":3,"title":"Late"},)"
         R"("é":{"title":"Été 🎻"}})"},
        {"GET", "songs/zz/title", "", 200, R"("Late")"},
        {"GET", "songs/nowhere", "", 200, "null"},
        {"GET", "text/deeper", "", 200, "null"},
        {"GET", "numbers", "", 200,
         R"({"0":1000000000000000,"1":1e-7,"2":0.1,"3":0,"4":9007199254740991,)"
         R"("5":-9007199254740991,"6":5e-324,"8":7})"},
        {"GET", "songs?shallow=true", "", 200,
         R"({"9":true,"10":true,"B":true,"b":true,"-1":true,"01":true,"zz":true,"é":true)"
         "}"},
        {"GET", "text?shallow=true", "", 200, R"("plain")"},
        {"GET", "songs?orderBy=%22$key%22", "", 200,
         R"({"9":{"plays":-2,"title":"Nine"},"10":{"plays":1.5,"title":"Ten"},)"
         R"("-1":{"plays":true,"title":"Minus"},"01":{"plays":"many",)"
         R"("title":"Zero one"},"B":{"title":"Upper"},"b":{"at":{"day":1},"plays":10,)"
         R"("title":"Early"},"zz":{"at":{"day":2},"plays":3,"title":"Late"},)"
         R"("é":{"title":"Été 🎻"}})"},
        {"GET", "songs?orderBy=%22$key%22&startAt=%2210%22&endAt=%22b%22", "", 200,
         R"({"10":{"plays":1.5,"title":"Ten"},"B":{"title":"Upper"},"b":{"at":{"day":1},)"
         R"("plays":10,"title":"Early"}})"},
        {"GET", "songs?orderBy=%22$key%22&endAt=%229%22", "", 200,
         R"({"9":{"plays":-2,"title":"Nine"},"-1":{"plays":true,"title":"Minus"},)"
         R"("01":{"plays":"many","title":"Zero one"}})"},
        {"GET", "songs?orderBy=%22plays%22", "", 200,
         R"({"9":{"plays":-2,"title":"Nine"},"10":{"plays":1.5,"title":"Ten"},)"
         R"("B":{"title":"Upper"},"é":{"title":"Été 🎻"},"-1":{"plays":true,)"
         R"("title":"Minus"},"zz":{"at":{"day":2},"plays":3,"title":"Late"},)"
         R"("b":{"at":{"day":1},"plays":10,"title":"Early"},"01":{"plays":"many",)"
         R"("title":"Zero one"}})"},
        {"GET", "songs?orderBy=%22plays%22&startAt=2&limitToFirst=2", "", 200,
         R"({"zz":{"at":{"day":2},"plays":3,"title":"Late"},"b":{"at":{"day":1},)"
         R"("plays":10,"title":"Early"}})"},
        {"GET", "songs?orderBy=%22plays%22&limitToLast=3", "", 200,
         R"({"zz":{"at":{"day":2},"plays":3,"title":"Late"},"b":{"at":{"day":1},)"
         R"("plays":10,"title":"Early"},"01":{"plays":"many","title":"Zero one"}})"},
        {"GET", "songs?orderBy=%22at/day%22&endAt=1", "", 200,
         R"({"9":{"plays":-2,"title":"Nine"},"10":{"plays":1.5,"title":"Ten"},)"
         R"("-1":{"plays":true,"title":"Minus"},"01":{"plays":"many",)"
         R"("title":"Zero one"},"B":{"title":"Upper"},"é":{"title":"Été 🎻"},)"
         R"("b":{"at":{"day":1},"plays":10,"title":"Early"}})"},
        {"GET", "songs?orderBy=%22title%22&startAt=%22M%22&endAt=%22Z%22", "", 200,
         R"({"9":{"plays":-2,"title":"Nine"},"10":{"plays":1.5,"title":"Ten"},)"
         R"("-1":{"plays":true,"title":"Minus"},"B":{"title":"Upper"}})"},
        {"GET", "songs?orderBy=plays", "", 400, R"({"error":"orderBy must be JSON"})"},
        {"GET", "songs?orderBy=5", "", 400, R"({"error":"orderBy must be a text"})"},
        {"GET", "songs/b?orderBy=%22$key%22&limitToFirst=1", "", 200, R"({"at":{"day":1}})"},
        {"PUT", "songs/b/plays", "11", 200, "11"},
        {"PUT", "songs/zz", R"(["x", null, {"y": null}, "z"])", 200, R"({"0":"x","3":"z"})"},
        {"PUT", "text/made", R"({"deep": 1})", 200, R"({"deep":1})"},
        {"PUT", "songs/none", R"({"a": {}, "b": null})", 200, "null"},
        {"PATCH", "songs", R"({"b/title": "Earlier", "9": null, "new/x": {"y": 2}})", 200,
         R"({"9":null,"b/title":"Earlier","new/x":{"y":2}})"},
        {"PATCH", "flags", R"({"on": null, "off": null})", 200, R"({"on":null,"off":null})"},
        {"PATCH", "", "[1]", 400, R"({"error":"Invalid data; an update takes an object."})"},
        {"DELETE", "songs/B", "", 200, "null"},
        {"DELETE", "nowhere/at/all", "", 200, "null"},
        {"PUT", "songs/bad", R"({"a.b": 1})", 400, R"({"error":"Invalid key: \"a.b\""})"},
        {"PUT", "songs/bad", "{not json", 400,
         R"({"error":"Invalid data; couldn't parse JSON object."})"},
        {"GET", "", "", 200,
         R"({"text":{"made":{"deep":1}},"songs":{"10":{"plays":1.5,"title":"Ten"},)"
         R"("b":{"at":{"day":1},"plays":11,"title":"Earlier"},"-1":{"plays":true,)"
         R"("title":"Minus"},"01":{"plays":"many","title":"Zero one"},"zz":{"0":"x",)"
         R"("3":"z"},"é":{"title":"Été 🎻"},"new":{"x":{"y":2}}},)"
         R"("numbers":{"0":1000000000000000,"1":1e-7,"2":0.1,"3":0,)"
         R"("4":9007199254740991,"5":-9007199254740991,"6":5e-324,"8":7}})"},
    };
    // Nulls and empty objects are not stored, and lists become objects keyed by index, so the list
    // put at songs/zz keeps just 0 and 3. A value with nothing else in it, as in songs/none,
    // answers null. Patch keys may be paths: "b/title" changes that title and leaves plays at 11.
    // Setting both flags to null removes flags itself, and writing text/made replaces the plain
    // text with an object. The rejected writes leave no trace in the closing read.
    for (const Exchange& exchange : exchanges) {
        SCOPED_TRACE(std::string(exchange.method) + " /" + exchange.target + " " + exchange.body);
        const HttpResponse answer = send(exchange);
        EXPECT_EQ(answer.status, exchange.status);
        EXPECT_EQ(answer.body, exchange.answer);
    }
}

// A data folder of an older backend holds the whole tree in one row; the first start carries it
// over, and what no path can hold now stays behind. A like count becomes the number of its marks.
TEST_F(DatabaseAnswersTest, AnOlderDataFoldersTreeIsCarriedOverOnce) {
    // Nested three deep under Long, these keys make a path of 4 + 3 * 769 = 2,311 characters with
    // its slashes. That branch is expected to stay behind while its neighbour "short" is carried
    // over.
    const std::string key(768, 'k');
    // The songs cover the cases of a like count: 0.5 without marks becomes 0; 7 with the marks
    // true, true and false becomes 2; one mark without a count gives 1; neither leaves no
    // likeCount; and a count that is an object stays as it is despite a mark.
    const std::string tree = R"({"Users": {"u1": {"displayName": "Ann", "exp": 9,
        "recordList": {"a_rmid": true}}}, "ShareSong": {"s1": {"likeCount": 0.5},
        "s2": {"likeCount": 7, "userLike": {"u1": true, "u2": true, "u3": false}},
        "s3": {"userLike": {"u1": true}}, "s4": {"title": "Air"},
        "s5": {"likeCount": {"odd": 1}, "userLike": {"u1": true}}},
        "Long": {")" + key + R"(": {")" +
                             key + R"(": {")" + key + R"(": 1}}, "short": 2}})";
    // The $$ quoting lets the JSON's quotes through unescaped, so the tree must not contain $$
    // itself. The carry-over happens at a start, hence the restart right after.
    backend.runSql("DROP TABLE realtime_nodes;"
                   "CREATE TABLE realtime_tree (id integer PRIMARY KEY CHECK (id = 1), tree jsonb);"
                   "INSERT INTO realtime_tree VALUES (1, $$" +
                   tree + "$$)");
    backend.restart();
    const Exchange reads[] = {
        {"GET", "Users", "", 200,
         R"({"u1":{"exp":9,"recordList":{"a_rmid":true},"displayName":"Ann"}})"},
        {"GET", "ShareSong/s1/likeCount", "", 200, "0"},
        {"GET", "ShareSong/s2/likeCount", "", 200, "2"},
        {"GET", "ShareSong/s3/likeCount", "", 200, "1"},
        {"GET", "ShareSong/s4", "", 200, R"({"title":"Air"})"},
        {"GET", "ShareSong/s5/likeCount", "", 200, R"({"odd":1})"},
        {"GET", "Long", "", 200, R"({"short":2})"},
    };
    for (const int start : {1, 2}) {
        SCOPED_TRACE("start " + std::to_string(start));
        for (const Exchange& read : reads) {
            const HttpResponse answer = send(read);
            EXPECT_EQ(answer.body, read.answer) << read.target;
        }
        // Writes 10 over the carried 9 and restarts: if a later start carried the old tree over
        // again, exp would be back at 9.
        EXPECT_TRUE(send({"PUT", "Users/u1/exp", "10", 200, ""}).isSuccess());
        backend.restart();
        EXPECT_EQ(send({"GET", "Users/u1/exp", "", 200, ""}).body, "10");
        // Puts back the 9 that the reads expect, so the second pass compares against the same
        // tree.
        send({"PUT", "Users/u1/exp", "9", 200, ""});
    }
}

} // namespace
} // namespace virelle::test
