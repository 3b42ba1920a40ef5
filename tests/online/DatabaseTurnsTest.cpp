#include "support/LocalBackend.h"
#include "support/Wire.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <thread>

namespace virelle::test {
namespace {

using namespace std::chrono_literals;

constexpr EpochMilliseconds now = 1'790'000'000'000;

/// One player's requests to the realtime database at once, beside other players' requests.
struct DatabaseTurnsTest : ::testing::Test {
    /// The target of a request to the database at the path, with `auth` when there is one.
    std::string target(const std::string& path, const std::string& auth) const {
        return "/database/" + path + ".json" + (auth.empty() ? "" : "?auth=" + auth);
    }

    /// A PATCH goes as a POST that says so, as the app sends it.
    std::string request(const std::string& method, const std::string& path, const std::string& auth,
                        const std::string& body = "") const {
        const bool isPatch = method == "PATCH";
        return requestHead(isPatch ? "POST" : method, target(path, auth),
                           std::string(isPatch ? "X-HTTP-Method-Override: PATCH\r\n" : "") +
                               "Content-Type: application/json\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\n") +
               body;
    }

    /// Sends the request on a connection of its own, and gives what came back within a moment:
    /// nothing for a request that waits.
    std::pair<std::unique_ptr<Wire>, Answer> send(const std::string& bytes) const {
        auto wire = std::make_unique<Wire>(port);
        Answer answer = wire->exchange(bytes, 300ms);
        return {std::move(wire), answer};
    }

    /// A write of the player's experience whose body has not come yet, which holds its turn until
    /// `finish` sends it.
    std::unique_ptr<Wire> stalled(const std::string& path, const std::string& auth) const {
        auto [wire, answer] = send(requestHead("PUT", target(path, auth),
                                               "Content-Type: application/json\r\n"
                                               "Content-Length: 1\r\n"));
        EXPECT_TRUE(answer.isTimedOut) << answer.status << " " << answer.body;
        return std::move(wire);
    }

    static Answer finish(Wire& wire, const std::string& rest = "") {
        return wire.exchange(rest, 10s);
    }

    LocalBackend backend{
        now, "DE", {{"databaseRequestsAtOnce", 1}, {"databaseRequestsWaiting", 2}}};
    const int port = portOf(backend.deployment().database.url);
    const LocalBackend::IdentityAccount ann = backend.addIdentityAccount("Ann");
    const LocalBackend::IdentityAccount bo = backend.addIdentityAccount("Bo");
};

// Whatever one requester (a token, or an address without one) has under way is bounded: the
// next requests wait in that requester's own queue and are answered in turn, the ones past the
// queue are refused with 429 and Retry-After at once, and everybody else is answered meanwhile.
TEST_F(DatabaseTurnsTest, ABurstWaitsInItsOwnQueueOrIsRefused) {
    struct Case {
        const char* name;
        /// Who stalls a request and then sends the burst; empty for the address alone.
        std::string burster;
        /// The path that the burst writes or, with no token, reads.
        std::string path;
        /// Others who are answered while the burst waits.
        std::vector<std::string> others;
    };
    const std::string annsExp = "Users/" + ann.localId + "/exp";
    const Case cases[] = {
        {"a player's token", ann.idToken, annsExp, {bo.idToken, ""}},
        // Every request of the tests comes from one address: a player who bears a token is
        // not held up by the reads without one.
        {"an address without a token", "", "Versions", {ann.idToken, bo.idToken}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const bool isWrite = !test.burster.empty();
        const auto burst = [&](int turn) {
            return isWrite ? request("PUT", test.path, test.burster, std::to_string(turn))
                           : request("GET", test.path, "");
        };
        auto first = stalled(annsExp, test.burster);
        // Two wait their turn; the next are refused at once.
        auto [second, secondAnswer] = send(burst(2));
        auto [third, thirdAnswer] = send(burst(3));
        EXPECT_TRUE(secondAnswer.isTimedOut);
        EXPECT_TRUE(thirdAnswer.isTimedOut);
        for (int turn = 4; turn < 6; ++turn) {
            Answer refused = send(burst(turn)).second;
            EXPECT_EQ(refused.status, 429);
            EXPECT_EQ(refused.headers["retry-after"], "1");
            EXPECT_THAT(refused.body, ::testing::HasSubstr("\"error\""));
        }
        for (const std::string& other : test.others) {
            const Answer answer = send(request("GET", annsExp, other)).second;
            EXPECT_EQ(answer.status, 200) << answer.body;
        }
        // The stalled request goes on as its body comes, and those that waited after it.
        EXPECT_EQ(finish(*first, "1").status, isWrite ? 200 : 401);
        EXPECT_EQ(finish(*second).status, 200);
        EXPECT_EQ(finish(*third).status, 200);
        if (isWrite) {
            EXPECT_EQ(backend.databaseValue(annsExp), 3) << "the last to wait wrote last";
        }
        // What is bounded is what is under way: with the queue empty, the next goes through.
        EXPECT_EQ(send(burst(6)).second.status, 200);
    }
}

// A request that leaves while it waits leaves the queue: it takes no turn, and its place is
// free for the next.
TEST_F(DatabaseTurnsTest, ARequestThatLeavesWhileItWaitsGivesUpItsPlace) {
    const std::string path = "Users/" + ann.localId + "/exp";
    auto first = stalled(path, ann.idToken);
    for (int turn = 0; turn < 3; ++turn) {
        auto [gone, answer] = send(request("PUT", path, ann.idToken, "9"));
        EXPECT_TRUE(answer.isTimedOut) << turn << ": " << answer.status;
        gone.reset();
    }
    // The server hears of the hang-ups before the next request comes.
    std::this_thread::sleep_for(200ms);
    auto [waiting, answer] = send(request("PUT", path, ann.idToken, "4"));
    EXPECT_TRUE(answer.isTimedOut) << answer.status;
    EXPECT_EQ(finish(*first, "1").status, 200);
    EXPECT_EQ(finish(*waiting).status, 200);
    EXPECT_EQ(backend.databaseValue(path), 4) << "no write of those that left";
}

/// Holds the lock of a player's holding in a session of the database's own, which a write of that
/// player takes once it has taken the locks of its places, until `release`.
class HeldHolding {
public:
    HeldHolding(LocalBackend& backend, const std::string& uid) : m_backend(backend) {
        m_session = std::jthread([this, uid] {
            m_backend.runSql("DO $$ BEGIN PERFORM pg_advisory_lock(1, hashtext('" + uid +
                             "')); WHILE NOT EXISTS (SELECT 1 FROM realtime_nodes WHERE path = "
                             "'released') LOOP PERFORM pg_sleep(0.01); END LOOP; END $$;");
        });
        for (;;) {
            try {
                m_backend.runSql(
                    "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_locks WHERE "
                    "locktype = 'advisory' AND classid = 1 AND objsubid = 2 AND granted) THEN "
                    "RAISE EXCEPTION 'not yet'; END IF; END $$;");
                return;
            } catch (const std::runtime_error&) {
                std::this_thread::sleep_for(10ms);
            }
        }
    }

    void release() {
        m_backend.runSql("INSERT INTO realtime_nodes (path, value) VALUES ('released', 'true')");
        m_session.join();
        m_backend.runSql("DELETE FROM realtime_nodes WHERE path = 'released'");
    }

private:
    LocalBackend& m_backend;
    std::jthread m_session;
};

// A PATCH of many places, held up in the middle of its work with all the locks that it takes,
// holds up no other player's write in the same branch: granted or refused, it locks the places
// that it writes, not the branch.
TEST_F(DatabaseTurnsTest, APatchOfManyPlacesLeavesTheRestOfItsBranchFree) {
    ASSERT_TRUE(backend
                    .database("PUT", "ShareSong/song_1",
                              {{"title", "Song"}, {"likeCount", 0}, {"playCount", 0}},
                              backend.databaseSecret())
                    .isSuccess());
    backend.setDate(now);
    const auto patchOf = [](const std::function<std::string(int)>& member, const Json& value) {
        Json updates = Json::object();
        for (int place = 0; place < 200; ++place)
            updates[member(place)] = value;
        return updates.dump();
    };
    struct Case {
        const char* name;
        std::string branch;
        std::string patch;
        int status;
        /// Another player's write in the same branch, and its body.
        std::string path;
        std::string body;
    };
    const Case cases[] = {
        {"the player's own best scores", "Records",
         patchOf(
             [&](int song) {
                 return "s" + std::to_string(song) + "/" + ann.localId + "/scoreViolin";
             },
             1000),
         200, "Records/s7/" + bo.localId + "/scoreViolin", "70"},
        {"likes of songs that are not there", "ShareSong",
         patchOf([&](int song) { return "n" + std::to_string(song) + "/userLike/" + ann.localId; },
                 true),
         403, "ShareSong/song_1/userLike/" + bo.localId, "true"},
        {"plays of the top hits, far from the clock", "TopHitSongs",
         patchOf([&](int song) { return "s" + std::to_string(song) + "/" + std::to_string(song); },
                 true),
         403, "TopHitSongs/s7/" + std::to_string(now), "true"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        HeldHolding held(backend, ann.localId);
        auto [patch, patchAnswer] = send(request("PATCH", test.branch, ann.idToken, test.patch));
        EXPECT_TRUE(patchAnswer.isTimedOut) << patchAnswer.status << " " << patchAnswer.body;
        const Answer other =
            Wire(port).exchange(request("PUT", test.path, bo.idToken, test.body), 10s);
        EXPECT_EQ(other.status, 200) << other.body;
        EXPECT_TRUE(patch->exchange("", 100ms).isTimedOut) << "the PATCH answered first";
        held.release();
        EXPECT_EQ(finish(*patch).status, test.status);
    }
}

} // namespace
} // namespace virelle::test
