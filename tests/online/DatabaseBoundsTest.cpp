#include "support/LocalBackend.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

/// A value nested that many objects deep, as JSON text.
std::string nested(int depth) {
    std::string text;
    for (int level = 0; level < depth; ++level)
        text += R"({"a":)";
    text += "1";
    text.append(depth, '}');
    return text;
}

/// What a player, and the operator, may store in the backend's realtime database.
struct DatabaseBoundsTest : ::testing::Test {
    HttpResponse put(const std::string& path, const std::string& json, const std::string& auth) {
        return backend.fetch(
            {.method = "PUT",
             .url = backend.deployment().database.url + path + ".json?auth=" + auth,
             .body = json});
    }

    /// The status of a refusal, and that it says why in the database's form.
    static int refusal(const HttpResponse& answer) {
        EXPECT_TRUE(parseJson(answer.body).value_or(Json())["error"].is_string())
            << answer.body.substr(0, 200);
        return answer.status;
    }

    LocalBackend backend{1'790'000'000'000};
    const LocalBackend::IdentityAccount player = backend.addIdentityAccount("Ann");
    const LocalBackend::IdentityAccount other = backend.addIdentityAccount("Bo");
    const std::string me = "Users/" + player.localId;
};

TEST_F(DatabaseBoundsTest, APlayersFieldsAreCheckedAsTheBackendChecksThem) {
    const std::string http = "https://example.org/";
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
        {"DailyChallengeResult/100/" + player.localId, {{"songId", std::string(101, 's')}}, 400},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path + " = " + row.value.dump().substr(0, 80));
        const HttpResponse answer = backend.database("PUT", row.path, row.value, player.idToken);
        EXPECT_EQ(row.status == 200 ? answer.status : refusal(answer), row.status) << answer.body;
        EXPECT_EQ(backend.databaseValue(row.path) == row.value, row.status == 200);
    }
    // The operator is bound by the shape of the tree alone; what the player does not write is
    // not theirs to mend.
    EXPECT_TRUE(backend.database("PUT", me + "/exp", -5, backend.databaseSecret()).isSuccess());
    EXPECT_TRUE(backend.database("PUT", me + "/displayName", "Bea", player.idToken).isSuccess());
    EXPECT_EQ(
        backend.database("PUT", me, {{"displayName", "Bea"}, {"exp", -5}}, player.idToken).status,
        400);
}

TEST_F(DatabaseBoundsTest, APlayersNodeHasASizeThatTheAppNeverNears) {
    Json songs;
    for (int song = 0; song < 2'000; ++song)
        songs["song_number_" + std::to_string(song) + "_rmid"] = true;
    EXPECT_TRUE(backend.database("PUT", me + "/recordList", songs, player.idToken).isSuccess());
    Json large;
    for (int part = 0; part < 14; ++part)
        large["part" + std::to_string(part)] = std::string(10'000, 'x');
    const Json longer = std::string(300'000, 'x');
    for (const std::string& node : {me, "_users/" + player.localId}) {
        SCOPED_TRACE(node);
        EXPECT_EQ(refusal(backend.database("PUT", node + "/notes", large, player.idToken)), 413);
        EXPECT_EQ(refusal(backend.database("PUT", node + "/notes", longer, player.idToken)), 413)
            << "a body that no node of a player holds";
        EXPECT_EQ(backend.databaseValue(node + "/notes"), nullptr);
    }
    EXPECT_TRUE(backend.database("PUT", "Long", longer, backend.databaseSecret()).isSuccess());
}

TEST_F(DatabaseBoundsTest, WhatNoPathCanHoldIsRefusedForEverybody) {
    const std::string deep = me + "/deep";
    const std::string key(769, 'k');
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
        for (const std::string& auth : {player.idToken, backend.databaseSecret()}) {
            SCOPED_TRACE(row.what +
                         (auth == player.idToken ? " by the player" : " by the operator"));
            EXPECT_EQ(refusal(put(row.path, row.json, auth)), 400);
        }
    }
    EXPECT_TRUE(put(deep, nested(29), player.idToken).isSuccess()) << "32 keys deep";
    const HttpResponse root = backend.database("GET", "", {}, backend.databaseSecret());
    EXPECT_EQ(root.status, 200);
    EXPECT_EQ(parseJson(root.body).value_or(Json())["Users"][player.localId]["deep"].dump(),
              nested(29));
}

} // namespace
} // namespace virelle::test
