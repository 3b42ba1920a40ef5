/*
 * Sends requests to a local backend's realtime database as a signed-out caller, as one of two
 * players and with the database secret, and checks both the answer and what is stored afterwards.
 * A refusal is 401 when the request bears no token or an expired one, and 403 when a valid token
 * does not reach that far. The fixture fills the database with a baseline under the secret, and
 * the tests read the stored state back through the backend rather than from the answers. Tables
 * whose rows change the data restore the baseline between rows, so that a row does not depend on
 * the ones before it.
 */
#include "support/LocalBackend.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace virelle::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

/// One attempt of a table: a method, a path in which "$me" stands for the player who tries, and
/// what it sends.
struct Attempt {
    // POST works as an update here: it writes the children that it names and leaves their
    // siblings, while PUT replaces the whole node.
    const char* method;
    const char* path;
    // Null for the reads and removals, which have nothing to send.
    Json value;
};

/// Who may read and write where in the backend's realtime database.
struct DatabaseRulesTest : ::testing::Test {
    // The members are initialized before this body runs, so the accounts whose ids the baseline
    // needs already exist. A constructor cannot use the ASSERT macros, hence the EXPECT below.
    DatabaseRulesTest() {
        const HttpResponse stored =
            backend.database("PUT", "", baseline(), backend.databaseSecret());
        EXPECT_TRUE(stored.isSuccess()) << stored.body;
    }

    /// What the database holds before each attempt.
    Json baseline() const {
        // The id is the same for the whole life of the fixture, so each call builds the same tree
        // and a reset really returns to the starting point.
        const std::string me = owner.localId;
        // The numbers agree with each other: likeCount is 1 because userLike holds exactly one
        // mark, the owner's. The like tests count from there, so a mark added here needs the count
        // raised with it.
        return {{"ShareSong",
                 {{"s1",
                   {{"title", "Air"},
                    {"status", "accept"},
                    {"likeCount", 1},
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

    // Taking everything, and not only the path of an attempt, also shows a refused request that
    // left a change somewhere else.
    Json tree() { return backend.databaseValue(""); }

    /// Restores the baseline after a change.
    void reset() { backend.database("PUT", "", baseline(), backend.databaseSecret()); }

    // Replaces each "$me", three characters long, so "Users/$me/exp" with the id "u1" becomes
    // "Users/u1/exp". The search starts again from the front after each replacement, so an id that
    // itself contained "$me" would keep the loop going forever.
    static std::string withOwner(std::string path, const std::string& id) {
        for (auto at = path.find("$me"); at != std::string::npos; at = path.find("$me"))
            path.replace(at, 3, id);
        return path;
    }

    // A fixed clock lets the tests compute timestamps that are fresh or stale by a known amount.
    static constexpr EpochMilliseconds date{1'790'000'000'000};
    // Declared before the accounts because members are initialized in this order and both accounts
    // are created by the backend.
    LocalBackend backend{date};
    const LocalBackend::IdentityAccount owner = backend.addIdentityAccount("Ann");
    const LocalBackend::IdentityAccount other = backend.addIdentityAccount();
};

// Each row is tried by the other player, then without a token, and last by the owner. The refusals
// have to come first, since they are compared with the tree as it was before the owner's write.
TEST_F(DatabaseRulesTest, APlayerChangesOnlyWhatIsTheirs) {
    // Each write differs from the baseline, such as exp from 9 to 0 or level from 2 to 3, because
    // the owner's success is recognized by a changed tree. A row that wrote the stored value again
    // would fail.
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
        // A read leaves the tree as it is, so its success is judged by the answer matching the
        // stored value instead.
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
    // The owner's own token at the owner's own path still fails: the value is checked as well as
    // the writer.
    EXPECT_EQ(backend.database("PUT", mark, 1000, owner.idToken).status, 403) << "a mark is true";
    EXPECT_TRUE(backend.database("PUT", mark, true, owner.idToken).isSuccess());
    EXPECT_EQ(
        backend.database("PUT", "ShareSong/none/userLike/" + owner.localId, true, owner.idToken)
            .status,
        403)
        << "only a song that is there";

    // Which database account a Facebook account is: only its own player says so.
    const std::string link = "IdReference/" + owner.federatedId;
    // With an empty id the path would name no account's entry, and the checks below would say
    // nothing about links.
    ASSERT_FALSE(owner.federatedId.empty());
    // Both halves must belong to the writer: the key has to be their federated id and the value
    // their database id. This attempt has the wrong key, the one by the owner with the other
    // player's id has the wrong value, and only the last has both right.
    EXPECT_EQ(backend.database("PUT", link, other.localId, other.idToken).status, 403);
    EXPECT_EQ(backend.database("PUT", link, owner.localId, "").status, 401);
    EXPECT_EQ(backend.database("PUT", link, other.localId, owner.idToken).status, 403);
    EXPECT_TRUE(backend.database("PUT", link, owner.localId, owner.idToken).isSuccess());
    EXPECT_EQ(backend.databaseValue(link), owner.localId);

    // A play of a top hit, and the removal of one older than a day.
    const std::string now = std::to_string(date);
    EXPECT_EQ(backend.database("PUT", "TopHitSongs/a_rmid/" + now, true, "").status, 401);
    EXPECT_TRUE(backend
                    .database("POST", "TopHitSongs/a_rmid", {{"lastTime", date}, {now, true}},
                              other.idToken)
                    .isSuccess());
    // The key is the time of the play, so the baseline's "1" is one millisecond after the epoch
    // and long past a day old. Any signed-in player may remove it, while the play just stored
    // under the current time stays, and so does the node as a whole.
    EXPECT_TRUE(backend.database("DELETE", "TopHitSongs/a_rmid/1", {}, other.idToken).isSuccess());
    EXPECT_EQ(backend.database("DELETE", "TopHitSongs/a_rmid/" + now, {}, other.idToken).status,
              403);
    EXPECT_EQ(backend.database("DELETE", "TopHitSongs/a_rmid", {}, other.idToken).status, 403);
}

TEST_F(DatabaseRulesTest, APlayCountMovesOneStepFromWhatItHolds) {
    struct Row {
        // Null stands for a counter that is not there yet, from which the first step is to 1.
        Json stored;
        int written;
        bool isStep;
    };
    // Only one step up is taken: 3 to 4 passes, while 3 to 2 goes back, 3 to 5 skips one and 0 to
    // -1 goes below zero.
    const Row rows[] = {
        {3, 4, true}, {nullptr, 1, true}, {3, 2, false}, {3, 5, false}, {0, -1, false},
    };
    const std::string path = "ShareSong/s1/playCount";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored.dump() + " to " + std::to_string(row.written));
        backend.database("PUT", path, row.stored, backend.databaseSecret());
        EXPECT_EQ(backend.database("PUT", path, row.written, "").status, 401);
        const HttpResponse written = backend.database("PUT", path, row.written, other.idToken);
        EXPECT_EQ(written.isSuccess(), row.isStep) << written.body;
        // A refused write must leave the earlier number in place, so the stored value is checked
        // along with the answer.
        EXPECT_EQ(backend.databaseValue(path), row.isStep ? Json(row.written) : row.stored);
    }
    EXPECT_EQ(backend.database("PUT", "ShareSong/none/playCount", 1, other.idToken).status, 403);
    EXPECT_EQ(backend.database("PUT", "ShareSong/s1/playCount/x", 4, other.idToken).status, 403)
        << "a counter stays a number";
}

// The app likes a song with three writes that go out at once, and unlikes it with three more;
// whatever order they arrive in, the count is the number of marks.
TEST_F(DatabaseRulesTest, ALikeCountIsTheNumberOfMarksInWhateverOrderTheWritesCome) {
    const std::string count = "ShareSong/s1/likeCount";
    // Runs the three writes in all six orders, each from a fresh baseline. Every write has to be
    // answered with success in every order, but the count is compared only after the third, since
    // what it holds in between depends on the order.
    const auto inEveryOrder = [&](const std::string& id, const std::string& token,
                                  const std::vector<Attempt>& writes, int counted) {
        // Must start in ascending order: next_permutation returns false once it wraps round to the
        // sorted order, so a different start would skip some orders. The indices also fix the
        // number of writes at three.
        std::vector<std::size_t> order = {0, 1, 2};
        do {
            reset();
            std::string trace;
            for (const std::size_t at : order) {
                const Attempt& write = writes[at];
                const std::string path = withOwner(write.path, id);
                trace += std::string(write.method) + " " + path + "; ";
                SCOPED_TRACE(trace);
                const HttpResponse answer =
                    backend.database(write.method, path, write.value, token);
                EXPECT_TRUE(answer.isSuccess()) << answer.body;
            }
            EXPECT_EQ(backend.databaseValue(count), counted) << trace;
        } while (std::next_permutation(order.begin(), order.end()));
    };
    // A like by a player without a mark, of the count 1 that they read.
    inEveryOrder(other.localId, other.idToken,
                 {{"PUT", "ShareSong/s1/likeCount", 2},
                  {"PUT", "ShareSong/s1/userLike/$me", true},
                  {"PUT", "Users/$me/likeSongs/s1", true}},
                 2);
    // The owner's unlike of their mark.
    inEveryOrder(owner.localId, owner.idToken,
                 {{"PUT", "ShareSong/s1/likeCount", 0},
                  {"DELETE", "ShareSong/s1/userLike/$me", nullptr},
                  {"DELETE", "Users/$me/likeSongs/s1", nullptr}},
                 0);
}

// The count follows the marks and not the numbers that clients send. Statuses are left unchecked
// in the two loops, because a single step may be answered with success, as the app's like needs,
// without moving the count.
TEST_F(DatabaseRulesTest, NoOtherRequestMovesALikeCount) {
    const std::string count = "ShareSong/s1/likeCount";
    for (int step = 0; step < 20; ++step) {
        // Read afresh each time, so that every request asks for exactly one step up from what is
        // stored, the form that a genuine like has.
        const int read = backend.databaseValue(count).get<int>();
        backend.database("PUT", count, read + 1, other.idToken);
    }
    EXPECT_EQ(backend.databaseValue(count), 1) << "twenty steps up without a mark";
    for (int step = 0; step < 21; ++step)
        backend.database("PUT", count, 0, owner.idToken);
    EXPECT_EQ(backend.databaseValue(count), 1) << "steps down with the mark kept";

    const std::string mark = "ShareSong/s1/userLike/" + other.localId;
    // The second write of the same mark succeeds as well but adds nothing: the count goes from 1
    // to 2, for the owner's mark and this one, and not to 3.
    for (int twice = 0; twice < 2; ++twice)
        EXPECT_TRUE(backend.database("PUT", mark, true, other.idToken).isSuccess());
    EXPECT_EQ(backend.databaseValue(count), 2) << "one mark counts once";
    // Going through the parent node gives no way round the rule for the counter itself.
    EXPECT_EQ(backend.database("POST", "ShareSong/s1", {{"likeCount", 9}}, other.idToken).status,
              403);
    EXPECT_EQ(backend.database("PUT", count, 9, other.idToken).status, 403);
    EXPECT_EQ(backend.database("PUT", "ShareSong/none/likeCount", 1, other.idToken).status, 403);
    EXPECT_EQ(backend.databaseValue(count), 2);
}

TEST_F(DatabaseRulesTest, APlayOfATopHitIsTimedByTheServersClock) {
    const EpochMilliseconds minute = 60'000;
    // A play's key may lie a little off the server's clock: one minute ahead and four behind are
    // taken, ten either way are not. The rows do not pin the exact limits between those. lastTime
    // must likewise be a number near the clock, so an hour ahead, a huge negative number and a
    // text are refused.
    const struct {
        std::string key;
        Json value;
        bool isTaken;
    } rows[] = {
        {std::to_string(date + minute), true, true},
        {std::to_string(date - 4 * minute), true, true},
        {std::to_string(date + 10 * minute), true, false},
        {std::to_string(date - 10 * minute), true, false},
        {"999999999999999", true, false},
        {"lastTime", date - minute, true},
        {"lastTime", -1e308, false},
        {"lastTime", date + 3'600'000, false},
        {"lastTime", "now", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key + " = " + row.value.dump());
        const std::string path = "TopHitSongs/a_rmid/" + row.key;
        EXPECT_EQ(backend.database("PUT", path, row.value, other.idToken).isSuccess(), row.isTaken);
        // Holds in both directions: a taken value is stored and a refused one is not. There is no
        // reset between rows, so a refused value must differ from what earlier rows left at its
        // path, as lastTime then holds the date less a minute.
        EXPECT_EQ(backend.databaseValue(path) == row.value, row.isTaken);
    }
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
    // The read is granted with the address left out, not refused, and being signed in as somebody
    // else shows no more than being signed out.
    for (const std::string& auth : {std::string(), other.idToken}) {
        const Json read = parseJson(backend.database("GET", profile, {}, auth).body).value();
        EXPECT_EQ(read["displayName"], "Ann");
        EXPECT_FALSE(read.contains("email")) << read;
    }
    EXPECT_EQ(parseJson(backend.database("GET", profile, {}, owner.idToken).body),
              backend.databaseValue(profile));
    // Scores of a song need a token, though any player's will do, unlike the daily challenge
    // results above.
    EXPECT_EQ(backend.database("GET", "Records/a_rmid", {}, "").status, 401);
    EXPECT_TRUE(backend.database("GET", "Records/a_rmid", {}, other.idToken).isSuccess());
}

TEST_F(DatabaseRulesTest, EverythingElseNeedsTheSecret) {
    // The POST row pairs a playCount step from 3 to 4, which a player may make by itself, with a
    // field that they may not write, so the whole update has to be refused.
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
        // The owner's token fails even where the node contains the owner's own data, as in "Users"
        // and "_users": rights to a child give none to its parent.
        EXPECT_EQ(backend.database(row.method, row.path, row.value, owner.idToken).status, 403);
        EXPECT_EQ(tree(), before);
        // Comes last because it takes effect. It also proves that the refusals above were about
        // rights and not about a malformed request; the removal of the root empties everything,
        // which the reset then puts back.
        EXPECT_TRUE(backend.database(row.method, row.path, row.value, backend.databaseSecret())
                        .isSuccess());
        reset();
    }
}

// A request with a bad token does not fall back to what a signed-out caller may do: "ShareSong" is
// readable with no token at all, yet answers 401 with an expired one. The message says so, which
// lets a client tell this from a missing right.
TEST_F(DatabaseRulesTest, AnExpiredTokenIsRefusedEvenForWhatAnybodyReads) {
    backend.expireIdTokens(owner.localId);
    for (const auto& [method, path] : {std::pair{"GET", "ShareSong"}, {"PUT", "Users/$me/exp"}}) {
        const HttpResponse refused =
            backend.database(method, withOwner(path, owner.localId), 1, owner.idToken);
        EXPECT_EQ(refused.status, 401) << path;
        EXPECT_THAT(refused.body, HasSubstr("expired"));
    }
    EXPECT_EQ(backend.databaseValue("Users/" + owner.localId + "/exp"), 9);
    // Expiry touches only the tokens of the account that was named.
    EXPECT_TRUE(backend.database("GET", "ShareSong", {}, other.idToken).isSuccess());
}

TEST_F(DatabaseRulesTest, TheAppsDeploymentHoldsNoSecretOfTheDatabase) {
    ASSERT_FALSE(backend.databaseSecret().empty());
    // An unreadable file gives an empty text, in which no secret would be found. The check for the
    // database's address right after it fails in that case, so the two checks for absence cannot
    // pass on nothing.
    const std::string deployment = readFile(backend.deploymentFile()).value_or("");
    EXPECT_THAT(deployment, HasSubstr(backend.deployment().database.url));
    EXPECT_THAT(deployment, Not(HasSubstr(backend.databaseSecret())));
    EXPECT_THAT(deployment, Not(HasSubstr(backend.masterKey())));
}

} // namespace
} // namespace virelle::test
