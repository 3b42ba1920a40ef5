/*
 * Drives a local backend over HTTP and through direct helpers to pin down which writes its
 * realtime database accepts from a player and from the operator, and with what status it refuses
 * the rest. Most tests walk a table of paths and values, write each one, then read the tree back,
 * so that a refusal must both answer correctly and leave nothing behind. In these tables 400
 * stands for a value, key or path of the wrong form and 413 for one that is too large. The fixture
 * gives its tests two players on a fresh backend; the holdings tests build their own backends,
 * because they need other settings.
 */
#include "support/LocalBackend.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

/// A value nested that many objects deep, as JSON text.
std::string nested(int depth) {
    std::string text;
    // The keys open one by one and all the braces close together: nested(2) gives {"a":{"a":1}}
    // and nested(0) gives just 1. There is no white space, which lets a test compare the result
    // with a compact dump() of what was stored.
    for (int level = 0; level < depth; ++level)
        text += R"({"a":)";
    text += "1";
    text.append(depth, '}');
    return text;
}

/// What a player, and the operator, may store in the backend's realtime database.
struct DatabaseBoundsTest : ::testing::Test {
    HttpResponse put(const std::string& path, const std::string& json, const std::string& auth) {
        // The body goes out as the text it is given, not as a Json value. Tests need that for
        // spellings a parsed value would lose or could not hold, such as 9007199254740991.25 or
        // half a surrogate pair.
        return backend.fetch(
            {.method = "PUT",
             .url = backend.deployment().database.url + path + ".json?auth=" + auth,
             .body = json});
    }

    /// An update of the path's children, as the app sends it.
    HttpResponse patch(const std::string& path, const std::string& json, const std::string& auth) {
        // The update travels as a POST whose header names PATCH, so these tests also depend on the
        // backend honouring the override. Keys in the body may be paths: "a/b" sets b below a and
        // leaves a's other children alone.
        return backend.fetch(
            {.method = "POST",
             .url = backend.deployment().database.url + path + ".json?auth=" + auth,
             .headers = {{"X-HTTP-Method-Override", "PATCH"}},
             .body = json});
    }

    /// The value at the path as the player reads it.
    Json read(const std::string& path, const std::string& query = {}) {
        // The token always comes last, so the "&" is needed only after a query: "shallow=true"
        // gives ".json?shallow=true&auth=...", an empty query ".json?auth=...". The query is
        // inserted as it stands, so callers must percent-encode it themselves.
        const std::string url = backend.deployment().database.url + path + ".json?" + query +
                                (query.empty() ? "" : "&") + "auth=" + player.idToken;
        const HttpResponse answer = backend.fetch({.url = url});
        EXPECT_EQ(answer.status, 200) << path << ": " << answer.body;
        // A body that does not parse turns into a text that no caller expects, so the caller's
        // comparison fails instead of the test reading an empty optional.
        return parseJson(answer.body).value_or(Json("not JSON"));
    }

    /// The status of a refusal, and that it says why in the database's form.
    static int refusal(const HttpResponse& answer) {
        // A body that does not parse is replaced by a null value, which has no text under "error",
        // so the expectation fails. Call this only on an answer that should be a refusal: a
        // successful one would fail here even if its status were compared correctly.
        EXPECT_TRUE(parseJson(answer.body).value_or(Json())["error"].is_string())
            << answer.body.substr(0, 200);
        return answer.status;
    }

    // The order of these members matters: the accounts are created on the backend, and the path
    // below is built from the first account. GoogleTest makes a new fixture for each TEST_F, so no
    // test sees another's data.
    LocalBackend backend{1'790'000'000'000};
    const LocalBackend::IdentityAccount player = backend.addIdentityAccount("Ann");
    const LocalBackend::IdentityAccount other = backend.addIdentityAccount("Bo");
    const std::string me = "Users/" + player.localId;
};

TEST_F(DatabaseBoundsTest, APlayersFieldsAreCheckedAsTheBackendChecksThem) {
    const std::string http = "https://example.org/";
    // The pairs of rows mark the edges: 100 characters of a name pass and 101 do not; 10,240 of a
    // bio pass and one more gives 413. For exp, 9,007,199,254,740,991 (2^53 - 1) passes and 2^53
    // does not. An id of another account is refused even though it is well formed, so the check
    // compares it with the writer's own.
    const struct {
        std::string path;
        Json value;
        int status;
    } rows[] = {
        {me + "/displayName", std::string(100, 'n'), 200},
        {me + "/displayName", std::string(101, 'n'), 400},
        {me + "/displayName", "Ann\x1b[2J", 400},
        {me + "/displayName", 7, 400},
        {me + "/exp", 9'007'199'254'740'991, 200},
        {me + "/exp", 9'007'199'254'740'992.0, 400},
        {me + "/exp", -5, 400},
        {me + "/exp", 1.5, 400},
        {me + "/photoUrl", http + "ann.png", 200},
        {me + "/photoUrl", "javascript:alert(1)", 400},
        {me + "/photoUrl", "file:///etc/passwd", 400},
        {me + "/photoUrl", http + std::string(5'000, 'p'), 400},
        {me + "/facebookId", player.federatedId, 200},
        {me + "/facebookId", other.federatedId, 400},
        {me + "/googleId", other.federatedId, 400},
        {me + "/uid", other.localId, 400},
        {me + "/recordList/a_rmid", true, 200},
        {me + "/recordList/a_rmid", "yes", 400},
        {me + "/bio", std::string(10 * 1024, 'b'), 200},
        {me + "/bio", std::string(10 * 1024 + 1, 'b'), 413},
        {"Records/a_rmid/" + player.localId, {{"scoreViolin", 70}, {"starViolin", 2.5}}, 200},
        {"Records/a_rmid/" + player.localId, {{"scoreViolin", -7}, {"starViolin", 1}}, 400},
        {"Records/a_rmid/" + player.localId, {{"scoreViolin", 7}, {"starViolin", 1e308}}, 400},
        {"Records/a_rmid/" + player.localId, {{"scoreViola", 7}, {"starViola", 1.25}}, 400},
        {"DailyChallengeResult/100/" + player.localId, {{"scoreViolin", 1.5}}, 400},
        {"DailyChallengeResult/100/" + player.localId, {{"songId", std::string(201, 's')}}, 400},
    };
    // The rows run in order against one backend, so a later row may find what an earlier one
    // stored at the same path.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path + " = " + row.value.dump().substr(0, 80));
        const HttpResponse answer = backend.database("PUT", row.path, row.value, player.idToken);
        EXPECT_EQ(row.status == 200 ? answer.status : refusal(answer), row.status) << answer.body;
        // A refused value must not be what the path holds afterwards. This works only while no
        // refused row repeats the value last accepted at its path, which has to be kept in mind
        // when adding rows.
        EXPECT_EQ(backend.databaseValue(row.path) == row.value, row.status == 200);
    }
    // The operator is bound by the shape of the tree alone; what the player does not write is
    // not theirs to mend.
    EXPECT_TRUE(backend.database("PUT", me + "/exp", -5, backend.databaseSecret()).isSuccess());
    // The operator has just stored an exp of -5, which a player may not write. A player's write
    // beside it must still pass, so the check looks at what the write carries and not at the whole
    // node that results.
    EXPECT_TRUE(backend.database("PUT", me + "/displayName", "Bea", player.idToken).isSuccess());
    // Writing the whole node makes the -5 part of the player's own write, and it is refused
    // although the same number is already stored there.
    EXPECT_EQ(
        backend.database("PUT", me, {{"displayName", "Bea"}, {"exp", -5}}, player.idToken).status,
        400);
}

TEST_F(DatabaseBoundsTest, APlayersNodeHasASizeThatTheAppNeverNears) {
    Json songs;
    // The 2,000 entries come to somewhat under 60,000 bytes of JSON and must fit, which sets a
    // floor for the bound of a player's node.
    for (int song = 0; song < 2'000; ++song)
        songs["song_number_" + std::to_string(song) + "_rmid"] = true;
    EXPECT_TRUE(backend.database("PUT", me + "/recordList", songs, player.idToken).isSuccess());
    // The parts add up to 140,000 characters, while each alone is shorter than the 10,240 that a
    // bio may have. The refusal therefore comes from the sum and not from one long text.
    Json large;
    for (int part = 0; part < 14; ++part)
        large["part" + std::to_string(part)] = std::string(10'000, 'x');
    const Json longer = std::string(300'000, 'x');
    for (const std::string& node : {me, "_users/" + player.localId}) {
        SCOPED_TRACE(node);
        EXPECT_EQ(refusal(backend.database("PUT", node + "/notes", large, player.idToken)), 413);
        EXPECT_EQ(refusal(backend.database("PUT", node + "/notes", longer, player.idToken)), 413)
            << "a body that no node of a player holds";
        // Neither refused write may leave a part of itself behind; a path with nothing stored
        // compares equal to nullptr.
        EXPECT_EQ(backend.databaseValue(node + "/notes"), nullptr);
    }
    // The operator stores the very text that was refused to the player, so the bound belongs to
    // players' nodes and not to the length of a text as such.
    EXPECT_TRUE(backend.database("PUT", "Long", longer, backend.databaseSecret()).isSuccess());
}

TEST_F(DatabaseBoundsTest, WhatNoPathCanHoldIsRefusedForEverybody) {
    // This path already has three keys: Users, the player's id and deep. With nested(30) a leaf
    // lies 33 keys down, with nested(29) 32, which is the last depth accepted.
    const std::string deep = me + "/deep";
    const std::string key(769, 'k');
    // The last row is there for code that walks a value recursively: 20,000 levels must end in an
    // ordinary 400 and not in an exhausted stack.
    const struct {
        std::string what;
        std::string path;
        std::string json;
    } rows[] = {
        {"a NUL in a text", me + "/displayName", R"("Ann\u0000")"},
        {"half a character", me + "/displayName", R"("\ud800")"},
        {"a NUL in a key", me, R"({"a\u0000b": 1})"},
        {"a control character in a key", me, R"({"a\u0001b": 1})"},
        {"a key of 769 bytes", me, R"({")" + key + R"(": 1})"},
        {"33 keys deep", deep, nested(30)},
        {"20,000 objects deep", deep, nested(20'000)},
    };
    for (const auto& row : rows) {
        // Both writers get the same answer for each row. These limits come from what the tree can
        // hold, so the operator's secret does not lift them.
        for (const std::string& auth : {player.idToken, backend.databaseSecret()}) {
            SCOPED_TRACE(row.what +
                         (auth == player.idToken ? " by the player" : " by the operator"));
            EXPECT_EQ(refusal(put(row.path, row.json, auth)), 400);
        }
    }
    EXPECT_TRUE(put(deep, nested(29), player.idToken).isSuccess()) << "32 keys deep";
    // Reading from the root takes the deepest accepted leaf through the longest way out, so a
    // depth that can be written can also be read as part of the whole tree.
    const HttpResponse root = backend.database("GET", "", {}, backend.databaseSecret());
    EXPECT_EQ(root.status, 200);
    EXPECT_EQ(parseJson(root.body).value_or(Json())["Users"][player.localId]["deep"].dump(),
              nested(29));
}

/// A JSON object of `count` texts of `bytes` bytes each.
std::string texts(int count, std::size_t bytes) {
    Json value;
    for (int text = 0; text < count; ++text)
        value["t" + std::to_string(text)] = std::string(bytes, 'x');
    return value.dump();
}

TEST_F(DatabaseBoundsTest, EveryKeyIsPlainData) {
    // These names have a meaning of their own on JavaScript objects or functions. A backend that
    // looks keys up on plain objects could find an inherited member, or set a prototype, where it
    // should find or store data.
    for (const std::string key : {"__proto__", "constructor", "prototype", "toString"}) {
        SCOPED_TRACE(key);
        const std::string at = me + "/" + key;
        // With texts(20, 10'000) the value holds 200,000 characters, over the bound of a player's
        // node. It is tried once with the key in the address and once with the key in the body,
        // since the two reach the size check by different ways.
        EXPECT_EQ(refusal(put(at, texts(20, 10'000), player.idToken)), 413)
            << "a node of the player's holds no more under this key than under any other";
        EXPECT_EQ(
            refusal(put(me, R"({")" + key + R"(": )" + texts(20, 10'000) + "}", player.idToken)),
            413);
        EXPECT_EQ(backend.databaseValue(at), nullptr);

        // This replaces the player's whole node, so what the previous key of the loop stored is
        // gone before the reads below.
        const std::string field = R"({")" + key + R"(": 1, "displayName": "Ann"})";
        EXPECT_EQ(put(me, field, player.idToken).status, 200) << "a field of no test";
        EXPECT_EQ(read(at), 1);
        EXPECT_EQ(put(at, R"({"a": {")" + key + R"(": 2}})", player.idToken).status, 200);
        // The key is used here as the first part of a path inside an update, and c below it must
        // be created without touching a, which the write before stored.
        EXPECT_EQ(patch(at, R"({"b": 3, ")" + key + R"(/c": 4})", player.idToken).status, 200);
        // The writes so far add up to this: a from the PUT, b and the key's own child c from the
        // update. The key now occurs at three levels: as the node, inside a, and as a child of the
        // node.
        const Json stored = {{"a", {{key, 2}}}, {"b", 3}, {key, {{"c", 4}}}};
        EXPECT_EQ(read(at), stored);
        EXPECT_EQ(read(at + "/" + key + "/c"), 4);
        EXPECT_EQ(read(me)[key], stored);
        // A shallow read replaces children that are objects by true and leaves plain values alone,
        // hence b is still 3.
        EXPECT_EQ(read(at, "shallow=true"), Json({{"a", true}, {"b", 3}, {key, true}}));
        // Ordering by a child selects nothing, so a and b come back too, although neither has a c.
        EXPECT_EQ(read(at, "orderBy=%22c%22"), stored);
        // The query takes JSON texts, so the quotes around the key are part of the value and are
        // percent-encoded as %22. With the same key as start and end, the range holds exactly one
        // child.
        const std::string only = "%22" + key + "%22";
        EXPECT_EQ(read(at, "orderBy=%22$key%22&startAt=" + only + "&endAt=" + only),
                  Json({{key, {{"c", 4}}}}));

        // In a record the key stands beside scoreViolin, a field that is checked, and must pass as
        // a field without a check of its own.
        const std::string record = "Records/a_rmid/" + player.localId;
        EXPECT_EQ(put(record, R"({")" + key + R"(": 5, "scoreViolin": 1})", player.idToken).status,
                  200);
        EXPECT_EQ(read(record + "/" + key), 5);
    }
}

TEST_F(DatabaseBoundsTest, ALeafsWholePathHasABoundWhereverItsKeysComeFrom) {
    // Keys of 500 bytes; the path of the player's node and "/" before each.
    const std::string key(500, 'k');
    // Counts the bytes before the first long key: with an id of 28 bytes it is 6 + 28 + 1 = 35.
    // The three long keys and the slashes between them take 1,502 and one more slash follows, so
    // the last key gets 2,048 - 35 - 1,502 - 1 = 510 bytes.
    const std::size_t base = me.size() + 1;
    const auto keyOf = [](std::size_t bytes) { return std::string(bytes, 'k'); };
    const std::string four = key + "/" + key + "/" + key;
    // The bytes that the last key needs to make the leaf's path 2,048 bytes long.
    const std::size_t last = 2'048 - base - four.size() - 1;
    // The same path is divided differently between address, update key and value, because a check
    // of any one of them alone would miss the total. At the edge the last key stays below 545
    // bytes, far from the 769 refused elsewhere, so only the length of the whole path can decide
    // those rows.
    const struct {
        std::string what;
        std::string path;
        std::string json;
        bool isPatch = false;
        int status;
    } rows[] = {
        {"in the value, 2,048", me,
         R"({")" + key + R"(": {")" + key + R"(": {")" + key + R"(": {")" + keyOf(last) +
             R"(": 1}}}})",
         false, 200},
        {"in the value, 2,049", me,
         R"({")" + key + R"(": {")" + key + R"(": {")" + key + R"(": {")" + keyOf(last + 1) +
             R"(": 1}}}})",
         false, 400},
        {"in the value, past what an index holds", me + "/" + key,
         R"({")" + keyOf(700) + R"(": {")" + keyOf(700) + R"(": {")" + keyOf(700) + R"(": {")" +
             keyOf(700) + R"(": 1}}}})",
         false, 400},
        {"in the address and the value, 2,049", me + "/" + four,
         R"({")" + keyOf(last + 1) + R"(": true})", false, 400},
        {"in a key of an update, 2,049", me, R"({")" + four + "/" + keyOf(last + 1) + R"(": 1})",
         true, 400},
        {"in a key of an update and its value, 2,049", me,
         R"({")" + four + R"(": {")" + keyOf(last + 1) + R"(": 1}})", true, 400},
        {"in a key of an update and its value, 2,048", me,
         R"({")" + four + R"(": {")" + keyOf(last) + R"(": 2}})", true, 200},
    };
    for (const auto& row : rows) {
        for (const std::string& auth : {player.idToken, backend.databaseSecret()}) {
            SCOPED_TRACE(row.what +
                         (auth == player.idToken ? " by the player" : " by the operator"));
            const HttpResponse answer =
                row.isPatch ? patch(row.path, row.json, auth) : put(row.path, row.json, auth);
            EXPECT_EQ(row.status == 200 ? answer.status : refusal(answer), row.status)
                << answer.body.substr(0, 200);
        }
    }
    // The first row stored 1 at this same path, so finding 2 shows that the update in the last row
    // reached the leaf.
    EXPECT_EQ(backend.databaseValue(me + "/" + four + "/" + keyOf(last)), 2)
        << "a leaf of the longest path is there to be read";
}

TEST_F(DatabaseBoundsTest, ANumberIsStoredAsWrittenOrRefused) {
    // A number must survive as a double without changing. 9007199254740993 would round to ...992,
    // so both are refused; 9007199254740991.25 would round to a number within the range, so the
    // range alone cannot catch it and the written digits count. 1e400 overflows a double. Inside a
    // text the same characters are no number, even after an escaped quote, as the last two rows
    // check.
    const struct {
        std::string json;
        /// What a read answers once it is stored; empty when it is refused.
        std::string stored;
    } rows[] = {
        {"9007199254740991", "9007199254740991"},
        {"-9007199254740991", "-9007199254740991"},
        {"9.007199254740991e15", "9007199254740991"},
        {"1e-7", "1e-7"},
        {"-0", "0"},
        {"9007199254740992", ""},
        {"9007199254740993", ""},
        {"-9007199254740993", ""},
        {"9007199254740991.5", ""},
        {"9007199254740991.25", ""},
        {"1e20", ""},
        {"1e400", ""},
        {"-1e400", ""},
        {R"({"a": {"b": [1, 1e400]}})", ""},
        {R"("1e400")", R"("1e400")"},
        {R"({"t": "\" 1e400", "n": 2})", R"({"n":2,"t":"\" 1e400"})"},
    };
    for (const auto& row : rows) {
        for (const std::string& auth : {player.idToken, backend.databaseSecret()}) {
            SCOPED_TRACE(row.json +
                         (auth == player.idToken ? " by the player" : " by the operator"));
            const std::string at = me + "/free";
            // Clears the place for each row and writer. Otherwise a refused row would read back
            // what the row before it stored: 9007199254740992 would find the 0 left by -0 instead
            // of null.
            backend.database("DELETE", at, {}, backend.databaseSecret());
            for (const bool isPatch : {false, true}) {
                const HttpResponse answer = isPatch
                                                ? patch(me, R"({"free": )" + row.json + "}", auth)
                                                : put(at, row.json, auth);
                EXPECT_EQ(row.stored.empty() ? refusal(answer) : answer.status,
                          row.stored.empty() ? 400 : 200)
                    << answer.body;
                const HttpResponse stored = backend.database("GET", at, {}, auth);
                // Compares the body as text, because parsing it first would hide a change of
                // spelling: 1e-7 has to come back as 1e-7, and 9.007199254740991e15 as plain
                // digits.
                EXPECT_EQ(stored.body, row.stored.empty() ? "null" : row.stored);
            }
        }
    }
}

TEST_F(DatabaseBoundsTest, AnUpdatesKeyHasNoEmptyPart) {
    for (const std::string key : {"a//b", "/c", "d/", "", "/"}) {
        for (const std::string& auth : {player.idToken, backend.databaseSecret()}) {
            SCOPED_TRACE('"' + key +
                         (auth == player.idToken ? "\" by the player" : "\" by the operator"));
            // The valid x travels in the same update on purpose. One bad key must refuse the whole
            // update, so the node is still empty afterwards and x has not been stored.
            EXPECT_EQ(refusal(patch(me, R"({"x": 1, ")" + key + R"(": 2})", auth)), 400);
            EXPECT_EQ(backend.databaseValue(me), nullptr);
        }
    }
    // A slash between two non-empty parts is a step down the tree, so a/b becomes b within a and
    // not a key that contains a slash.
    EXPECT_EQ(patch(me, R"({"a/b": 1, "c": 2})", player.idToken).status, 200);
    EXPECT_EQ(backend.databaseValue(me), Json({{"a", {{"b", 1}}}, {"c", 2}}));
}

TEST_F(DatabaseBoundsTest, WhereAPlayerWritesTheKeysAreWhatTheAppMakesAndTheSizeWhatItWrites) {
    const std::string uid = player.localId;
    const Json run = {{"scoreViolin", 70}, {"starViolin", 2.5}, {"updatedAt", 1'790'000'000'000}};
    // Takes the value by copy, so run stays as it is and each row starts from the same three
    // fields.
    const auto with = [](Json value, const std::string& field, const Json& content) {
        value[field] = content;
        return value;
    };
    // The other fields add some 70 bytes of JSON, so 1,900 characters make a record of about 1,970
    // bytes and 2,100 one of about 2,170. The rows place the bound between the two.
    const auto notes = [&](std::size_t bytes) {
        return with(run, "notes", std::string(bytes, 'n'));
    };
    const std::string play = "/1790000000000";
    // A songId must lead to the key in the path, with the dot turned into an underscore:
    // ode_to_joy.rmid belongs under ode_to_joy_rmid, air.rmid does not. The key of a day is a
    // plain decimal number: 0 passes, while 01, a negative number and 17 digits do not. Song keys
    // end at 200 characters and hold no backslash, written %5C in a path. Writing only a record's
    // notes is measured too, so a record cannot outgrow its bound through a child.
    const struct {
        std::string path;
        Json value;
        int status;
    } rows[] = {
        {"Records/ode_to_joy_rmid/" + uid, with(run, "songId", "ode_to_joy.rmid"), 200},
        {"Records/ode_to_joy_rmid/" + uid, with(run, "songId", "air.rmid"), 400},
        {"Records/ode_to_joy_rmid/" + uid, with(run, "songId", "ode/to_joy.rmid"), 400},
        {"Records/Air_on_G_" + uid + "/" + uid, with(run, "songId", "Air_on_G_" + uid), 200},
        {"Records/a%5Cb_rmid/" + uid, run, 400},
        {"Records/" + std::string(201, 's') + "/" + uid, run, 400},
        {"Records/" + std::string(200, 's') + "/" + uid, run, 200},
        {"Records/a_rmid/" + uid, notes(1'900), 200},
        {"Records/a_rmid/" + uid, notes(2'100), 413},
        {"Records/a_rmid/" + uid + "/notes", std::string(2'100, 'n'), 413},
        {"DailyChallengeResult/1790000000000/" + uid, with(run, "songId", "a.rmid"), 200},
        {"DailyChallengeResult/0/" + uid, run, 200},
        {"DailyChallengeResult/01/" + uid, run, 400},
        {"DailyChallengeResult/-86400000/" + uid, run, 400},
        {"DailyChallengeResult/today/" + uid, run, 400},
        {"DailyChallengeResult/99999999999999999/" + uid, run, 400},
        {"DailyChallengeResult/100/" + uid, with(run, "songId", "a\\b.rmid"), 400},
        {"DailyChallengeResult/100/" + uid, notes(2'100), 413},
        {"TopHitSongs/a_rmid" + play, true, 200},
        {"TopHitSongs/a%5Cb_rmid" + play, true, 400},
        {"TopHitSongs/" + std::string(201, 's') + play, true, 400},
        {"TopHitSongs/a%5Cb_rmid/lastTime", 1'790'000'000'000, 400},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path.substr(0, 80) + " = " + row.value.dump().substr(0, 80));
        const HttpResponse answer = backend.database("PUT", row.path, row.value, player.idToken);
        EXPECT_EQ(row.status == 200 ? answer.status : refusal(answer), row.status) << answer.body;
        EXPECT_EQ(backend.databaseValue(row.path) == row.value, row.status == 200);
    }
}

TEST_F(DatabaseBoundsTest, APlayersPlaysOfTheTopHitsHaveABoundOfTheirOwn) {
    // Plays within the clock's slack, of made-up songs, some 36 bytes each.
    const auto plays = [&](int first, int count) {
        Json updates;
        // Songs repeat every 50 plays while the time differs for each, so no play replaces
        // another: play 1,000 is s0 at 1790000001000.
        for (int play = first; play < first + count; ++play) {
            updates["s" + std::to_string(play % 50) + "_rmid/" +
                    std::to_string(1'790'000'000'000 + play)] = true;
        }
        return backend.database("POST", "TopHitSongs", updates, player.idToken);
    };
    // At some 36 bytes each, 1,000 plays take about 36,000 bytes and fit; another 1,000 would make
    // about 72,000 and do not.
    EXPECT_TRUE(plays(0, 1'000).isSuccess());
    const HttpResponse refused = plays(1'000, 1'000);
    EXPECT_EQ(refusal(refused), 413);
    EXPECT_THAT(refused.body, ::testing::HasSubstr("under TopHitSongs"));
    // Ten more plays fit after the refusal, so the refused batch was not counted.
    EXPECT_TRUE(plays(1'000, 10).isSuccess());
    // Play 1,000 was in both batches and is stored by the small one. Play 1,950, also of s0 since
    // 1,950 is a multiple of 50, was only in the refused batch and must be absent.
    EXPECT_EQ(backend.databaseValue("TopHitSongs/s0_rmid/1790000001000"), true);
    EXPECT_EQ(backend.databaseValue("TopHitSongs/s0_rmid/1790000001950"), nullptr);
    EXPECT_TRUE(backend.database("PUT", "Users/" + player.localId + "/bio", "more", player.idToken)
                    .isSuccess())
        << "elsewhere, the player's bound in all";
}

// What one player holds in the whole database has a bound; what others remove of it is theirs
// to store again.
TEST(DatabaseHoldingsTest, APlayerHoldsAtMostTheirBoundInTheWholeDatabase) {
    constexpr EpochMilliseconds now = 1'790'000'000'000;
    // The bound is set to 8,000 bytes so that a handful of records of about a kilobyte fills it.
    LocalBackend backend(now, "DE", {{"playerDatabaseBytes", 8'000}});
    const auto ann = backend.addIdentityAccount("Ann");
    const auto bo = backend.addIdentityAccount("Bo");
    const Json run = {{"scoreViolin", 70}, {"notes", std::string(1'000, 'n')}};
    const auto record = [&](const auto& player, int song) {
        return backend.database("PUT",
                                "Records/s" + std::to_string(song) + "_rmid/" + player.localId, run,
                                player.idToken);
    };
    // Plays of the top hits, which their times name, are their players' too.
    const auto playsFrom = [&](EpochMilliseconds time) {
        // Counts the plays accepted before the first refusal, with 100 as a stop in case none
        // comes. Each call below starts from a time of its own, so its plays are new rows and not
        // replacements, which would need no further room.
        int plays = 0;
        while (plays < 100 &&
               backend
                   .database("PUT", "TopHitSongs/s_rmid/" + std::to_string(time + plays), true,
                             ann.idToken)
                   .isSuccess())
            ++plays;
        return plays;
    };

    // The loop leaves the count, which is also the number of the first song refused: if six
    // records fit, they are s0 to s5 and s6 is the one tried again below.
    int records = 0;
    while (records < 20 && record(ann, records).isSuccess())
        ++records;
    EXPECT_THAT(records, ::testing::AllOf(::testing::Gt(4), ::testing::Lt(8)))
        << "about a kilobyte each";
    const HttpResponse refused = record(ann, records);
    EXPECT_EQ(DatabaseBoundsTest::refusal(refused), 413);
    EXPECT_THAT(refused.body, ::testing::HasSubstr("8000 bytes"));
    EXPECT_TRUE(record(bo, records).isSuccess()) << "another player's holding";
    const std::string lastTime = "TopHitSongs/s_rmid/lastTime";
    // This row now counts as Ann's, which matters further down, where Bo replaces it.
    EXPECT_TRUE(backend.database("PUT", lastTime, now, ann.idToken).isSuccess());
    // Less than one record is left, and the small plays use it up. From here on Ann's holding is
    // full, as the following steps require.
    EXPECT_LT(playsFrom(now), 40) << "the rest of the bound";

    // Only Ann has a record under s0, as Bo's has the number of the first refused song. The
    // removal frees exactly one record, so storing it again must pass and leave no room for
    // another record or even a play.
    backend.database("DELETE", "Records/s0_rmid", {}, backend.databaseSecret());
    EXPECT_TRUE(record(ann, 0).isSuccess()) << "what the operator removed";
    EXPECT_EQ(record(ann, records).status, 413);
    EXPECT_EQ(playsFrom(now + 1'000), 0);
    // Replacing the row moves it from Ann's holding to Bo's. That gives Ann room for about one
    // small row, hence one or two plays and no more.
    EXPECT_TRUE(backend.database("PUT", lastTime, now + 1, bo.idToken).isSuccess());
    EXPECT_THAT(playsFrom(now + 2'000), ::testing::AllOf(::testing::Gt(0), ::testing::Lt(3)))
        << "what another player replaced";

    // A data folder from before owners: what is in the player's own places is theirs.
    backend.runSql("ALTER TABLE realtime_nodes DROP COLUMN owner;"
                   "DROP TABLE realtime_holdings, realtime_holding_changes");
    // The restart has to bring back the dropped column and tables and count the holdings anew from
    // the paths. Ann's records alone left no room for another one before, so the next must still
    // be refused.
    backend.restart();
    EXPECT_EQ(record(ann, records).status, 413) << "after a restart";
    EXPECT_TRUE(record(bo, records + 1).isSuccess());
    // The operator writes into Ann's own place while her holding is full, and the write passes all
    // the same.
    EXPECT_TRUE(
        backend.database("PUT", "Records/s9_rmid/" + ann.localId, run, backend.databaseSecret())
            .isSuccess())
        << "the operator has no bound of a player";
}

// Writes that replace each other's rows, a top hit's lastTime among them, change the holdings of
// their players at once: every one is answered, none waits in a ring with another.
TEST(DatabaseHoldingsTest, WritesThatReplaceEachOthersRowsGoOnSideBySide) {
    constexpr EpochMilliseconds now = 1'790'000'000'000;
    // The eight turns below send 480 requests from two players, so the limit per minute is raised
    // to keep it from answering in place of the database.
    LocalBackend backend(now, "DE", {{"requestsPerMinute", 100'000}});
    std::vector<LocalBackend::IdentityAccount> players;
    for (int player = 0; player < 2; ++player)
        players.push_back(backend.addIdentityAccount());
    std::vector<HttpRequest> writes;
    // Players alternate by two and songs by three, so both players write the lastTime of each
    // song: s0 in round 0 by the first, in round 3 by the second. Each update also adds a play
    // under the next song and a record of its own, so it touches rows in several places at once.
    for (int round = 0; round < 60; ++round) {
        const LocalBackend::IdentityAccount& player = players[std::size_t(round) % players.size()];
        const std::string time = std::to_string(now + round);
        const Json updates = {
            {"TopHitSongs/s" + std::to_string(round % 3) + "_rmid/lastTime", now + round},
            {"TopHitSongs/s" + std::to_string((round + 1) % 3) + "_rmid/" + time, true},
            {"Records/r" + std::to_string(round) + "_rmid/" + player.localId,
             {{"scoreViolin", round}}}};
        writes.push_back({.method = "POST",
                          .url = backend.deployment().database.url + ".json?auth=" + player.idToken,
                          .headers = {{"X-HTTP-Method-Override", "PATCH"}},
                          .body = updates.dump()});
    }
    // The same writes are sent again each turn. After the first, the rows exist already, so the
    // later turns replace them, often taking a lastTime from the other player.
    for (int turn = 0; turn < 8; ++turn) {
        for (const HttpResponse& answer : backend.fetchAll(writes))
            EXPECT_EQ(answer.status, 200) << answer.body;
    }
}

} // namespace
} // namespace virelle::test
