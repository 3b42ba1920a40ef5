#include "support/LocalBackend.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using ::testing::HasSubstr;

/// Large reads, shallow reads and updates of many children in the backend's realtime database.
struct DatabaseReadsTest : ::testing::Test {
    HttpResponse read(const std::string& path, const std::string& auth,
                      const std::string& query = "") {
        return backend.fetch({.url = backend.deployment().database.url + path + ".json?" + query +
                                     (query.empty() ? "" : "&") + "auth=" + auth});
    }

    LocalBackend backend{1'790'000'000'000};
    const std::string& secret = backend.databaseSecret();
    const LocalBackend::IdentityAccount owner = backend.addIdentityAccount("Ann");
    const LocalBackend::IdentityAccount other = backend.addIdentityAccount();
};

// A read that would answer more than the bound is refused, and says how to read less; what it
// names, a shallow read and a deeper path, answers.
TEST_F(DatabaseReadsTest, AReadTooLargeIsRefusedWithHowToReadLess) {
    // Rows straight into the table: more leaves than a read gathers, and a few long texts more
    // bytes than it answers.
    backend.runSql("INSERT INTO realtime_nodes SELECT 'Records/many/p' || (i / 100) || '/f' || "
                   "(i % 100), to_jsonb(i) FROM generate_series(0, 500000) AS i;"
                   "INSERT INTO realtime_nodes SELECT 'Records/long/t' || i, to_jsonb(repeat('x', "
                   "10000)) FROM generate_series(0, 1700) AS i;");
    for (const char* node : {"Records/many", "Records/long", "Records"}) {
        SCOPED_TRACE(node);
        for (const std::string& auth : {secret, owner.idToken}) {
            const HttpResponse refused = read(node, auth);
            EXPECT_EQ(refused.status, 413);
            const std::string error = parseJson(refused.body).value_or(Json())["error"];
            EXPECT_THAT(error, HasSubstr("Data too large"));
            EXPECT_THAT(error, HasSubstr("Read a deeper path, or with shallow=true."));
            EXPECT_EQ(read(node, auth, "orderBy=%22$key%22&limitToFirst=1").status, 413);
        }
    }
    EXPECT_EQ(read("Records", owner.idToken, "shallow=true").body, R"({"long":true,"many":true})");
    const HttpResponse keys = read("Records/many", owner.idToken, "shallow=true");
    ASSERT_EQ(keys.status, 200);
    EXPECT_EQ(parseJson(keys.body).value_or(Json()).size(), 5001U);
    EXPECT_EQ(read("Records/many/p7", owner.idToken, "orderBy=%22$key%22&limitToLast=2").body,
              R"({"f98":798,"f99":799})");
    EXPECT_EQ(read("Records/long/t9", secret).body, "\"" + std::string(10'000, 'x') + "\"");
    // Below the bound, the same reads answer whole.
    backend.runSql("DELETE FROM realtime_nodes WHERE path >= 'Records/many/p4000/' COLLATE \"C\" "
                   "AND path < 'Records/many/p5' COLLATE \"C\"");
    const HttpResponse whole = read("Records/many", owner.idToken);
    ASSERT_EQ(whole.status, 200);
    EXPECT_EQ(parseJson(whole.body).value_or(Json())["p3999"]["f7"], 399'907);
}

// A shallow read answers each child's key, with true for an object and the leaf itself for a
// leaf, in the order of a whole read, among keys that continue one another's; and none that the
// reader may not see.
TEST_F(DatabaseReadsTest, AShallowReadAnswersExactlyTheKeys) {
    const Json node = {{"a", {{"x", 1}}},
                       {"a-b", {{"y", {{"z", 2}}}}},
                       {"a!", 3},
                       {"ab", "t"},
                       {"9", {{"q", 1}}},
                       {"10", false},
                       {"01", {{"r", {{"s", 1}}}}},
                       {"\u00e9", {{"s", 1}}},
                       {"a b", 1.5}};
    ASSERT_TRUE(backend.database("PUT", "n", node, secret).isSuccess());
    const HttpResponse shallow = read("n", secret, "shallow=true");
    EXPECT_EQ(shallow.body,
              R"({"9":true,"10":false,"a":true,"01":true,"a!":3,"ab":"t","é":true,"a b":1.5,)"
              R"("a-b":true})");
    // The same keys as the whole read's, in its order.
    const Json whole = parseJson(read("n", secret).body).value_or(Json());
    Json keys = Json::object();
    for (const auto& [key, child] : whole.items())
        keys[key] = child.is_object() ? Json(true) : child;
    EXPECT_EQ(parseJson(shallow.body), keys);
    EXPECT_EQ(read("n/ab", secret, "shallow=true").body, R"("t")");
    EXPECT_EQ(read("n/nowhere", secret, "shallow=true").body, "null");

    const std::string profile = "Users/" + owner.localId;
    ASSERT_TRUE(backend
                    .database("PUT", profile, {{"displayName", "Ann"}, {"email", "a@example.org"}},
                              owner.idToken)
                    .isSuccess());
    EXPECT_EQ(read(profile, other.idToken, "shallow=true").body, R"({"displayName":"Ann"})");
    EXPECT_EQ(read(profile, owner.idToken, "shallow=true").body,
              R"({"email":"a@example.org","displayName":"Ann"})");
}

// An update of many children is granted or refused whole, as each of its children decides.
TEST_F(DatabaseReadsTest, AnUpdateOfManyChildrenIsRefusedWholeByAnyOfThem) {
    const std::string me = owner.localId;
    ASSERT_TRUE(backend
                    .database("PUT", "ShareSong/s1",
                              {{"title", "Air"}, {"likeCount", 1}, {"userLike", {{me, true}}}},
                              secret)
                    .isSuccess());
    Json likes = Json::object();
    for (int song = 0; song < 3000; ++song)
        likes["ShareSong/f" + std::to_string(song) + "/userLike/" + me] = true;
    Json marks = Json::object();
    for (int song = 0; song < 2000; ++song)
        marks["recordList/song_" + std::to_string(song)] = true;
    const struct {
        const char* what;
        std::string path;
        Json updates;
        int status;
    } rows[] = {
        {"likes of songs that are not there", "", likes, 403},
        {"one like of a song that is not there among one that is",
         "",
         {{"ShareSong/s1/userLike/" + me, nullptr}, {"ShareSong/f1/userLike/" + me, true}},
         403},
        {"another player's field among the player's own",
         "",
         {{"Users/" + me + "/exp", 5}, {"Users/" + other.localId + "/exp", 5}},
         403},
        {"a key that no path holds among many marks", "Users/" + me,
         [&] {
             Json mixed = marks;
             mixed["/../Records"] = 1;
             return mixed;
         }(),
         400},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Json before = backend.databaseValue("");
        const HttpResponse refused = backend.database("POST", row.path, row.updates, owner.idToken);
        EXPECT_EQ(refused.status, row.status) << refused.body;
        EXPECT_EQ(backend.databaseValue(""), before);
    }

    const HttpResponse many = backend.database("POST", "Users/" + me, marks, owner.idToken);
    EXPECT_TRUE(many.isSuccess()) << many.body;
    EXPECT_EQ(backend.databaseValue("Users/" + me + "/recordList").size(), 2000U);
    const HttpResponse mixed = backend.database("POST", "",
                                                {{"Users/" + me + "/exp", 11},
                                                 {"ShareSong/s1/userLike/" + me, nullptr},
                                                 {"Records/a_rmid/" + me + "/scoreViolin", 20}},
                                                owner.idToken);
    EXPECT_TRUE(mixed.isSuccess()) << mixed.body;
    EXPECT_EQ(backend.databaseValue("ShareSong/s1/likeCount"), 0);
    EXPECT_EQ(backend.databaseValue("Users/" + me + "/exp"), 11);
    EXPECT_EQ(backend.databaseValue("Records/a_rmid/" + me), Json({{"scoreViolin", 20}}));
}

// A filtered read of a node of many children answers as an ordering of them all would: a child
// without the value first, then by value, an object last; each bound and limit as it keeps them.
// The same for a node that the reader sees only a part of.
TEST_F(DatabaseReadsTest, AFilteredReadOfManyChildrenAnswersAsAnOrderingOfThemAll) {
    const std::string ownNode = "Users/" + owner.localId;
    for (const std::string& node : {std::string("Records/many"), ownNode}) {
        backend.runSql("INSERT INTO realtime_nodes (path, value) SELECT '" + node +
                       "/c' || i || '/score', to_jsonb(19999 - i) FROM generate_series(0, 19999) "
                       "AS i WHERE i NOT IN (7, 9); INSERT INTO realtime_nodes (path, value) "
                       "VALUES ('" +
                       node + "/c7/name', '\"x\"'), ('" + node + "/c9/score/x', '1')");
    }
    backend.runSql("INSERT INTO realtime_nodes (path, value) VALUES ('" + ownNode +
                   "/email', '\"ann@example.org\"')");
    struct Case {
        const char* query;
        const char* answer;
    };
    const Case cases[] = {
        {"orderBy=%22score%22&limitToFirst=2", R"({"c7":{"name":"x"},"c19999":{"score":0}})"},
        {"orderBy=%22score%22&limitToLast=2", R"({"c0":{"score":19999},"c9":{"score":{"x":1}}})"},
        {"orderBy=%22score%22&startAt=100&limitToFirst=2",
         R"({"c19899":{"score":100},"c19898":{"score":101}})"},
        {"orderBy=%22score%22&limitToFirst=20000&limitToLast=1", R"({"c9":{"score":{"x":1}}})"},
        {"orderBy=%22score%22&endAt=1&limitToLast=1", R"({"c19998":{"score":1}})"},
        {"orderBy=%22$key%22&limitToFirst=2", R"({"c0":{"score":19999},"c1":{"score":19998}})"},
        {"orderBy=%22score%22&limitToFirst=1&shallow=true", R"({"c7":true})"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.query);
        EXPECT_EQ(read("Records/many", owner.idToken, test.query).body, test.answer);
        // Without a token, the owner's e-mail address is not seen, nor ordered.
        const HttpResponse own = backend.fetch(
            {.url = backend.deployment().database.url + ownNode + ".json?" + test.query});
        EXPECT_EQ(own.body, test.answer);
    }
}

} // namespace
} // namespace virelle::test
