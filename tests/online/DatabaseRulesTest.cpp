#include "support/LocalBackend.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

/// One attempt of a table: a method, a path in which "$me" stands for the player who tries, and
/// what it sends.
struct Attempt {
    const char* method;
    const char* path;
    Json value;
};

/// Who may read and write where in the backend's realtime database.
struct DatabaseRulesTest : ::testing::Test {
    DatabaseRulesTest() {
        const HttpResponse stored =
            backend.database("PUT", "", baseline(), backend.databaseSecret());
        EXPECT_TRUE(stored.isSuccess()) << stored.body;
    }

    /// What the database holds before each attempt.
    Json baseline() const {
        const std::string me = owner.localId;
        return {{"ShareSong",
                 {{"s1",
                   {{"title", "Air"},
                    {"status", "accept"},
                    {"likeCount", 3},
                    {"playCount", 3},
                    {"userLike", {{me, true}}}}}}},
                {"Users",
                 {{me,
                   {{"displayName", "Ann"},
                    {"email", "ann@example.org"},
                    {"exp", 9},
                    {"likeSongs", {{"s1", true}}}}}}},
                {"_users", {{me, {{"level", 2}}}}},
                {"Records", {{"a_rmid", {{me, {{"scoreViolin", 10}}}}}}},
                {"DailyChallengeResult", {{"100", {{me, {{"scoreViolin", 10}}}}}}},
                {"ChallengeSong", {{"songId", "a.rmid"}, {"updatedAt", 100}}},
                {"LastChallengeSong", {{"songId", "b.rmid"}, {"updatedAt", 50}}},
                {"Versions", {{"5", {{"versionCode", 5}}}}},
                {"TopHitSongs", {{"a_rmid", {{"lastTime", 1}, {"1", true}}}}},
                {"DownloadLink", {{"Soundfont", "https://example.org/hq.sf2"}}}};
    }

    Json tree() { return backend.databaseValue(""); }

    /// Restores the baseline after a change.
    void reset() { backend.database("PUT", "", baseline(), backend.databaseSecret()); }

    static std::string withOwner(std::string path, const std::string& id) {
        for (auto at = path.find("$me"); at != std::string::npos; at = path.find("$me"))
            path.replace(at, 3, id);
        return path;
    }

    LocalBackend backend{1'790'000'000'000};
    const LocalBackend::IdentityAccount owner = backend.addIdentityAccount("Ann");
    const LocalBackend::IdentityAccount other = backend.addIdentityAccount();
};

TEST_F(DatabaseRulesTest, APlayerChangesOnlyWhatIsTheirs) {
    const Attempt rows[] = {
        {"PUT", "Users/$me/exp", 0},
        {"POST", "Users/$me", {{"displayName", "Bea"}, {"recordList/a_rmid", true}}},
        {"DELETE", "Users/$me/likeSongs/s1", nullptr},
        {"DELETE", "ShareSong/s1/userLike/$me", nullptr},
        {"PUT", "Records/a_rmid/$me", {{"scoreViolin", 90}, {"starViolin", 3}}},
        {"PUT", "DailyChallengeResult/100/$me", {{"scoreViolin", 90}}},
        {"PUT", "_users/$me", {{"level", 3}}},
        {"GET", "_users/$me", nullptr},
        {"GET", "Users/$me/email", nullptr},
    };
    for (const Attempt& row : rows) {
        const std::string path = withOwner(row.path, owner.localId);
        SCOPED_TRACE(std::string(row.method) + " " + path);
        const bool isRead = std::string_view(row.method) == "GET";
        const Json before = tree();
        for (const auto& [auth, status] : {std::pair{other.idToken, 403}, {std::string(), 401}}) {
            const HttpResponse refused = backend.database(row.method, path, row.value, auth);
            EXPECT_EQ(refused.status, status) << refused.body;
            EXPECT_EQ(parseJson(refused.body).value_or(Json())["error"], "Permission denied");
            EXPECT_EQ(tree(), before);
        }
        const HttpResponse allowed = backend.database(row.method, path, row.value, owner.idToken);
        EXPECT_TRUE(allowed.isSuccess()) << allowed.body;
        if (isRead)
            EXPECT_EQ(parseJson(allowed.body), backend.databaseValue(path));
        else
            EXPECT_NE(tree(), before);
        reset();
    }
}

TEST_F(DatabaseRulesTest, ALikeAPlayAndALinkAreEachThePlayersOwn) {
    // The like mark on a song whose mark the player has not set yet.
    backend.database("DELETE", "ShareSong/s1/userLike/" + owner.localId, {},
                     backend.databaseSecret());
    const std::string mark = "ShareSong/s1/userLike/" + owner.localId;
    EXPECT_EQ(backend.database("PUT", mark, true, other.idToken).status, 403);
    EXPECT_EQ(backend.database("PUT", mark, true, "").status, 401);
    EXPECT_EQ(backend.database("PUT", mark, 1000, owner.idToken).status, 403) << "a mark is true";
    EXPECT_TRUE(backend.database("PUT", mark, true, owner.idToken).isSuccess());
    EXPECT_EQ(
        backend.database("PUT", "ShareSong/none/userLike/" + owner.localId, true, owner.idToken)
            .status,
        403)
        << "only a song that is there";

    // Which database account a Facebook account is: only its own player says so.
    const std::string link = "IdReference/" + owner.federatedId;
    ASSERT_FALSE(owner.federatedId.empty());
    EXPECT_EQ(backend.database("PUT", link, other.localId, other.idToken).status, 403);
    EXPECT_EQ(backend.database("PUT", link, owner.localId, "").status, 401);
    EXPECT_EQ(backend.database("PUT", link, other.localId, owner.idToken).status, 403);
    EXPECT_TRUE(backend.database("PUT", link, owner.localId, owner.idToken).isSuccess());
    EXPECT_EQ(backend.databaseValue(link), owner.localId);

    // A play of a top hit, and the removal of one older than a day.
    const std::string now = "1790000000000";
    EXPECT_EQ(backend.database("PUT", "TopHitSongs/a_rmid/" + now, true, "").status, 401);
    EXPECT_TRUE(
        backend
            .database("POST", "TopHitSongs/a_rmid", {{"lastTime", 5}, {now, true}}, other.idToken)
            .isSuccess());
    EXPECT_TRUE(backend.database("DELETE", "TopHitSongs/a_rmid/1", {}, other.idToken).isSuccess());
    EXPECT_EQ(backend.database("DELETE", "TopHitSongs/a_rmid/" + now, {}, other.idToken).status,
              403);
    EXPECT_EQ(backend.database("DELETE", "TopHitSongs/a_rmid", {}, other.idToken).status, 403);
}

TEST_F(DatabaseRulesTest, ACounterMovesOneStepFromWhatItHolds) {
    struct Row {
        const char* counter;
        Json stored;
        int written;
        bool isStep;
    };
    const Row rows[] = {
        {"likeCount", 3, 4, true},       {"likeCount", 3, 2, true},
        {"likeCount", nullptr, 1, true}, {"likeCount", 0, -1, false},
        {"likeCount", 3, 3, false},      {"likeCount", 3, 1'000'000, false},
        {"playCount", 3, 4, true},       {"playCount", nullptr, 1, true},
        {"playCount", 3, 2, false},      {"playCount", 3, 5, false},
    };
    for (const Row& row : rows) {
        const std::string path = std::string("ShareSong/s1/") + row.counter;
        SCOPED_TRACE(path + " " + row.stored.dump() + " to " + std::to_string(row.written));
        backend.database("PUT", path, row.stored, backend.databaseSecret());
        EXPECT_EQ(backend.database("PUT", path, row.written, "").status, 401);
        const HttpResponse written = backend.database("PUT", path, row.written, other.idToken);
        EXPECT_EQ(written.isSuccess(), row.isStep) << written.body;
        EXPECT_EQ(backend.databaseValue(path), row.isStep ? Json(row.written) : row.stored);
    }
    EXPECT_EQ(backend.database("PUT", "ShareSong/none/likeCount", 1, other.idToken).status, 403);
    EXPECT_EQ(backend.database("PUT", "ShareSong/s1/likeCount/x", 4, other.idToken).status, 403)
        << "a counter stays a number";
}

TEST_F(DatabaseRulesTest, AnybodyReadsWhatThePlayersSeeSignedOut) {
    for (const char* path :
         {"ShareSong", "ShareSong/s1/likeCount", "DownloadLink/Soundfont", "TopHitSongs",
          "ChallengeSong", "LastChallengeSong", "DailyChallengeResult/100", "Versions"}) {
        const HttpResponse read = backend.database("GET", path, {}, "");
        EXPECT_TRUE(read.isSuccess()) << path << ": " << read.body;
        EXPECT_EQ(parseJson(read.body), backend.databaseValue(path)) << path;
    }
    // A profile without its address, which only its player reads.
    const std::string profile = "Users/" + owner.localId;
    for (const std::string& auth : {std::string(), other.idToken}) {
        const Json read = parseJson(backend.database("GET", profile, {}, auth).body).value();
        EXPECT_EQ(read["displayName"], "Ann");
        EXPECT_FALSE(read.contains("email")) << read;
    }
    EXPECT_EQ(parseJson(backend.database("GET", profile, {}, owner.idToken).body),
              backend.databaseValue(profile));
    EXPECT_EQ(backend.database("GET", "Records/a_rmid", {}, "").status, 401);
    EXPECT_TRUE(backend.database("GET", "Records/a_rmid", {}, other.idToken).isSuccess());
}

TEST_F(DatabaseRulesTest, EverythingElseNeedsTheSecret) {
    const Attempt rows[] = {
        {"GET", "", nullptr},
        {"GET", "Users", nullptr},
        {"GET", "_users", nullptr},
        {"DELETE", "", nullptr},
        {"DELETE", "ShareSong", nullptr},
        {"DELETE", "Users", nullptr},
        {"PUT", "DownloadLink/Soundfont", "https://elsewhere.example/x.sf2"},
        {"PUT", "ShareSong/s1", {{"title", "Defaced"}}},
        {"POST", "ShareSong/s1", {{"lastComment", "Defaced"}, {"playCount", 4}}},
        {"PUT", "ChallengeSong", {{"songId", "x"}}},
        {"PUT", "Versions/9", {{"versionCode", 9}}},
    };
    for (const Attempt& row : rows) {
        SCOPED_TRACE(std::string(row.method) + " /" + row.path);
        const Json before = tree();
        EXPECT_EQ(backend.database(row.method, row.path, row.value, "").status, 401);
        EXPECT_EQ(backend.database(row.method, row.path, row.value, owner.idToken).status, 403);
        EXPECT_EQ(tree(), before);
        EXPECT_TRUE(backend.database(row.method, row.path, row.value, backend.databaseSecret())
                        .isSuccess());
        reset();
    }
}

TEST_F(DatabaseRulesTest, AnExpiredTokenIsRefusedEvenForWhatAnybodyReads) {
    backend.expireIdTokens(owner.localId);
    for (const auto& [method, path] : {std::pair{"GET", "ShareSong"}, {"PUT", "Users/$me/exp"}}) {
        const HttpResponse refused =
            backend.database(method, withOwner(path, owner.localId), 1, owner.idToken);
        EXPECT_EQ(refused.status, 401) << path;
        EXPECT_THAT(refused.body, HasSubstr("expired"));
    }
    EXPECT_EQ(backend.databaseValue("Users/" + owner.localId + "/exp"), 9);
    EXPECT_TRUE(backend.database("GET", "ShareSong", {}, other.idToken).isSuccess());
}

TEST_F(DatabaseRulesTest, TheAppsDeploymentHoldsNoSecretOfTheDatabase) {
    ASSERT_FALSE(backend.databaseSecret().empty());
    const std::string deployment = readFile(backend.deploymentFile()).value_or("");
    EXPECT_THAT(deployment, HasSubstr(backend.deployment().database.url));
    EXPECT_THAT(deployment, Not(HasSubstr(backend.databaseSecret())));
    EXPECT_THAT(deployment, Not(HasSubstr(backend.masterKey())));
}

} // namespace
} // namespace virelle::test
