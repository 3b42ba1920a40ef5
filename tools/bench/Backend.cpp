#include "bench/frame/Benchmark.h"
#include "support/LocalBackend.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace virelle::bench {

namespace {

constexpr int playerCount = 100'000;
const char* const songs[] = {"amazing_grace_abc", "auld_lang_syne_abc",  "blue_danube_abc",
                             "ode_to_joy_abc",    "greensleeves_abc",    "jingle_bells_abc",
                             "silent_night_abc",  "swan_lake_abc",       "canon_in_d_abc",
                             "minuet_in_g_abc",   "away_in_a_manger_abc"};

/// Talks HTTP/1.1 to the backend over a connection of its own for each request, and waits for
/// the whole answer, so that the time is the server's and the loopback's alone.
class Client {
public:
    explicit Client(const std::string& databaseUrl) {
        // "http://127.0.0.1:PORT/database/"
        const auto host = databaseUrl.find("//") + 2;
        const auto colon = databaseUrl.find(':', host);
        const auto slash = databaseUrl.find('/', colon);
        m_port = std::stoi(databaseUrl.substr(colon + 1, slash - colon - 1));
        m_base = databaseUrl.substr(slash);
    }

    /// The status of the answer, or 0 without one.
    int send(const std::string& method, const std::string& path, const std::string& auth,
             const std::string& body = "") const {
        const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(static_cast<std::uint16_t>(m_port)),
                            .sin_addr = {htonl(INADDR_LOOPBACK)}};
        int status = 0;
        if (::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            const bool isUpdate = method == "PATCH";
            std::string request =
                (isUpdate ? "POST" : method) + " " + m_base + path + ".json?auth=" + auth +
                " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                (isUpdate ? "X-HTTP-Method-Override: PATCH\r\n" : "") +
                "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n\r\n";
            request += body;
            status = exchange(connection, request);
        }
        ::close(connection);
        return status;
    }

private:
    static int exchange(int connection, const std::string& request) {
        for (std::size_t sent = 0; sent < request.size();) {
            const auto wrote =
                ::send(connection, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0)
                break;
            sent += static_cast<std::size_t>(wrote);
        }
        std::string answer;
        char buffer[16384];
        for (ssize_t got = 0; (got = ::read(connection, buffer, sizeof buffer)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(got));
        // "HTTP/1.1 200 OK"
        return answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
    }

    int m_port = 0;
    std::string m_base;
};

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string playerId(int index) {
    std::string id = std::to_string(index);
    return "player" + std::string(22 - id.size(), '0') + id;
}

/// Songs of the catalogue as an SQL array, in the order of `songs`.
std::string songArray() {
    std::string array = "ARRAY[";
    for (const char* song : songs)
        array += std::string(array.size() > 6 ? "," : "") + "'" + song + "'";
    return array + "]";
}

/**
 * What the app keeps of 100,000 players in their profiles and records, about 2 KB each, written
 * straight into the database's rows: through the server it would take minutes, and what is
 * measured is a request beside the rows, not their making.
 */
std::string playersAsRows() {
    const std::string count = std::to_string(playerCount - 1);
    const std::string player = "FROM generate_series(0, " + count +
                               ") AS i, LATERAL (SELECT 'player' || lpad(i::text, 22, '0') AS id, "
                               "'Users/player' || lpad(i::text, 22, '0') || '/' AS node) AS p";
    const std::string played =
        player + ", generate_series(0, 9) AS k, LATERAL (SELECT (" + songArray() + ")[(i + k) % " +
        std::to_string(std::size(songs)) +
        " + 1] AS song) AS s, LATERAL (SELECT 'Records/' || song || '/' || id || '/' AS record) "
        "AS r";
    const auto field = [&](const std::string& name, const std::string& value) {
        return "SELECT node || '" + name + "', to_jsonb(" + value + ") " + player;
    };
    const auto recordField = [&](const std::string& name, const std::string& value) {
        return "SELECT record || '" + name + "', to_jsonb(" + value + ") " + played;
    };
    const std::vector<std::string> parts = {
        field("uid", "id"),
        field("displayName", "'Player ' || i"),
        field("email", "'player' || i || '@example.org'"),
        field("providerId", "'facebook.com'::text"),
        field("facebookId", "'10' || i"),
        field("photoUrl", "'https://example.org/pictures/' || id || '.png?width=200&height=200'"),
        field("exp", "i % 5000"),
        field("likeSongs/song_1", "true"),
        field("likeSongs/song_2", "true"),
        field("timeRewarded", "1789990000000"),
        "SELECT node || 'recordList/' || song, 'true'::jsonb " + played,
        recordField("scoreViolin", "1000 + i % 9000"),
        recordField("starViolin", "2.5"),
        recordField("songId", "song"),
        recordField("updatedAt", "1790000000000"),
    };
    // In the order of the index, which then grows at its end alone.
    std::string insert = "SET work_mem = '512MB'; INSERT INTO realtime_nodes (path, value) "
                         "SELECT * FROM (";
    for (const auto& part : parts)
        insert += (&part == &parts.front() ? "" : " UNION ALL ") + part;
    return insert + ") AS rows ORDER BY 1;";
}

/// The shared songs, each liked by a few players.
std::string sharedSongs() {
    std::string tree = "{";
    for (int song = 0; song < 200; ++song) {
        tree += (song ? "," : "") + quoted("song_" + std::to_string(song)) +
                R"(:{"title":"Song","status":"accept","likeCount":20,"playCount":40,"userLike":{)";
        for (int like = 0; like < 20; ++like)
            tree += (like ? "," : "") + quoted(playerId(song * 20 + like)) + ":true";
        tree += "}}";
    }
    return tree + "}";
}

struct Times {
    double write = 0;
    double read = 0;
};

/// The medians of a player's write of their own experience, and of a read of one song's node.
Times playerRequests(const Client& client, const test::LocalBackend::IdentityAccount& player) {
    const std::string path = "Users/" + player.localId + "/exp";
    Samples writes;
    Samples reads;
    for (int turn = 0; turn < 60; ++turn) {
        writes.add(timeOf([&] { client.send("PUT", path, player.idToken, std::to_string(turn)); }));
        reads.add(timeOf([&] { client.send("GET", "ShareSong/song_7", ""); }));
    }
    return {writes.median(), reads.median()};
}

/// The server's resident memory in megabytes, as its process's status tells, or 0 without it.
double serverMegabytes(int process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        // "VmRSS:	  123456 kB"
        if (line.starts_with("VmRSS:"))
            return std::atof(line.c_str() + 6) / 1024;
    }
    return 0;
}

/// A player's small request, the victim of another's: its status, by the turn.
using Victim = std::function<int(int turn)>;

/// The 99th percentile of the victim's requests, sent back to back, 200 of them or as many as
/// 30 seconds take, while `send` runs on `lanes` threads of its own, again and again; how many
/// times it ran meanwhile, how many of the victim's requests failed, and the most memory that the
/// server held meanwhile.
struct Beside {
    double percentile = 0;
    int sent = 0;
    /// The victim's requests that did not answer 200.
    int failed = 0;
    double megabytes = 0;
};
Beside besides(int server, int lanes, const std::function<void(int lane)>& send,
               const Victim& victim) {
    std::atomic<bool> isSending = true;
    std::atomic<int> sent = 0;
    std::atomic<double> megabytes = 0;
    std::vector<std::jthread> senders;
    for (int lane = 0; lane < lanes; ++lane) {
        senders.emplace_back([&, lane] {
            while (isSending) {
                send(lane);
                ++sent;
            }
        });
    }
    senders.emplace_back([&] {
        while (isSending) {
            megabytes = std::max(megabytes.load(), serverMegabytes(server));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    // The senders' first requests on their way.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Samples times;
    int failed = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int turn = 0; turn < 200 && std::chrono::steady_clock::now() < end; ++turn)
        times.add(timeOf([&] { failed += victim(turn) != 200; }));
    isSending = false;
    senders.clear();
    return {times.percentile(99), sent, failed, megabytes};
}

/// Another player's writes of their own experience, as the victim of `besides`.
Beside writesBeside(const Client& client, const test::LocalBackend::IdentityAccount& player,
                    int lanes, const std::function<void(int lane)>& send, int server = 0) {
    const std::string path = "Users/" + player.localId + "/exp";
    return besides(server, lanes, send, [&](int turn) {
        return client.send("PUT", path, player.idToken, std::to_string(turn));
    });
}

/// The most memory that the server held during the attacks, which has a bound (README).
double mostMegabytes = 0;

/// Reports the victim's 99th percentile beside an attack, its failures, and the attack's count.
void reportBeside(const std::string& victim, const std::string& attack, const Beside& beside,
                  const std::string& attacks, const std::atomic<int>& status) {
    report({victim + " beside " + attack + ", 99th percentile", beside.percentile, "ms", 100});
    report({"  the victim's requests that failed", double(beside.failed), "", 0});
    report({"  " + attacks + " meanwhile (last status " + std::to_string(status.load()) + ")",
            double(beside.sent), ""});
    report({"  the server's memory meanwhile, at most", beside.megabytes, "MB"});
    mostMegabytes = std::max(mostMegabytes, beside.megabytes);
}

/// What one player may send that costs the server most, beside another player's writes.
void measureTheLargestRequests(const Client& client,
                               const test::LocalBackend::IdentityAccount& player,
                               const test::LocalBackend::IdentityAccount& sender) {
    // Likes of songs that are not there, as many as the body limit of a player lets through.
    std::string likes = "{";
    for (int song = 0;; ++song) {
        const std::string like =
            quoted("ShareSong/f" + std::to_string(song) + "/userLike/" + sender.localId) + ":true";
        if (likes.size() + like.size() + 2 > 256 * 1024)
            break;
        likes += (song ? "," : "") + like;
    }
    likes += "}";
    std::atomic<int> status = 0;
    const Beside refused = writesBeside(
        client, player, 1, [&](int) { status = client.send("PATCH", "", sender.idToken, likes); });
    report({"a player's write beside a PATCH of 256 KB of refused likes, 99th percentile",
            refused.percentile, "ms", 100});
    report({"  the player's writes that failed", double(refused.failed), "", 0});
    report({"  PATCHes meanwhile, each refused (status " + std::to_string(status.load()) + ")",
            double(refused.sent), ""});

    // One song's records of every player: about 12 MB, within the bound of a read.
    const std::string records = std::string("Records/") + songs[0];
    const Milliseconds read = timeOf([&] { status = client.send("GET", records, sender.idToken); });
    report({"a read of one song's records of 100,000 players (status " +
                std::to_string(status.load()) + ")",
            read.count(), "ms"});
    const Beside reads =
        writesBeside(client, player, 1, [&](int) { client.send("GET", records, sender.idToken); });
    report({"a player's write beside reads of one song's records, 99th percentile",
            reads.percentile, "ms", 100});
    report({"  the player's writes that failed", double(reads.failed), "", 0});
    report({"  reads of one song's records meanwhile", double(reads.sent), ""});
    const Milliseconds tooLarge =
        timeOf([&] { status = client.send("GET", "Records", sender.idToken); });
    report({"a read of all records, refused (status " + std::to_string(status.load()) + ")",
            tooLarge.count(), "ms", 1000});

    // Six writes of as many small leaves as the player's own node holds, the most leaves that a
    // player's write leaves (a best score holds at most 2 KiB).
    std::string leaves = "{";
    int leafCount = 0;
    for (;; ++leafCount) {
        const std::string leaf =
            quoted("n" + std::to_string(leafCount)) + ":" + std::to_string(leafCount % 10);
        if (leaves.size() + leaf.size() + 64 > 128 * 1024)
            break;
        leaves += (leafCount ? "," : "") + leaf;
    }
    leaves += "}";
    const std::string many = std::to_string(leafCount) + " leaves";
    const Beside written = writesBeside(client, player, 6, [&](int) {
        status = client.send("PUT", "Users/" + sender.localId + "/notes", sender.idToken, leaves);
    });
    report({"a player's write beside six writes of " + many + ", 99th percentile",
            written.percentile, "ms", 100});
    report({"  the player's writes that failed", double(written.failed), "", 0});
    report({"  writes of " + many + " meanwhile (status " + std::to_string(status.load()) + ")",
            double(written.sent), ""});
}

/// What one player sends at once, as an attacker would, each beside another player's small
/// request in the same branch where the attack writes one.
void measureTheAttacks(test::LocalBackend& backend, const Client& client,
                       const test::LocalBackend::IdentityAccount& player,
                       const test::LocalBackend::IdentityAccount& sender) {
    const int server = backend.serverProcess();
    std::atomic<int> status = 0;
    const auto patches = [&](const std::string& path, const std::string& body) {
        return [&, path, body](int) { status = client.send("PATCH", path, sender.idToken, body); };
    };

    // 4,000 of the sender's own best scores, each PATCH taken whole.
    std::string scores = "{";
    for (int song = 0; song < 4'000; ++song) {
        scores += (song ? "," : "") +
                  quoted("r" + std::to_string(song) + "/" + sender.localId + "/scoreViolin") + ":" +
                  std::to_string(1'000 + song);
    }
    scores += "}";
    const std::string bestScore = std::string("Records/") + songs[1] + "/" + player.localId;
    const Victim scoreVictim = [&](int turn) {
        return client.send("PUT", bestScore + "/scoreViolin", player.idToken, std::to_string(turn));
    };
    reportBeside("a player's best score", "PATCHes of 4,000 of another's best scores",
                 besides(server, 1, patches("Records", scores), scoreVictim), "PATCHes", status);

    // Likes of songs that are not there, each PATCH refused.
    std::string likes = "{";
    for (int song = 0; song < 4'000; ++song) {
        likes += (song ? "," : "") +
                 quoted("f" + std::to_string(song) + "/userLike/" + sender.localId) + ":true";
    }
    likes += "}";
    const std::string like = "ShareSong/song_3/userLike/" + player.localId;
    const Victim likeVictim = [&](int turn) {
        return client.send("PUT", like, player.idToken, turn % 2 ? "null" : "true");
    };
    reportBeside("a player's like", "PATCHes of 4,000 likes of songs that are not there",
                 besides(server, 1, patches("ShareSong", likes), likeVictim), "PATCHes", status);

    // Plays of the top hits timed far from the server's clock, each PATCH refused.
    constexpr EpochMilliseconds now = 1'790'000'000'000;
    backend.setDate(now);
    std::string plays = "{";
    for (int song = 0; song < 4'000; ++song) {
        plays += (song ? "," : "") +
                 quoted("t" + std::to_string(song) + "/" + std::to_string(now / 2 + song)) +
                 ":true";
    }
    plays += "}";
    const std::string topHit = std::string("TopHitSongs/") + songs[2] + "/";
    const Victim playVictim = [&](int turn) {
        return client.send("PUT", topHit + std::to_string(now + turn), player.idToken, "true");
    };
    reportBeside("a player's play of a top hit", "PATCHes of 4,000 refused plays",
                 besides(server, 1, patches("TopHitSongs", plays), playVictim), "PATCHes", status);

    // Twenty reads at once of one song's records, about 12 MB each; of all records, each
    // refused after counting; and of one song's ten best scores.
    const std::string records = std::string("Records/") + songs[0];
    const auto reads = [&](const std::string& path, const std::string& query) {
        return [&, path, query](int) { status = client.send("GET", path, sender.idToken + query); };
    };
    reportBeside("a player's write", "20 reads at once of one song's records",
                 writesBeside(client, player, 20, reads(records, ""), server), "reads", status);
    reportBeside("a player's write", "20 reads at once of all records, refused",
                 writesBeside(client, player, 20, reads("Records", ""), server), "reads", status);
    reportBeside("a player's write", "20 reads at once of one song's ten best scores",
                 writesBeside(client, player, 20,
                              reads(records, "&orderBy=%22scoreViolin%22&limitToFirst=10"), server),
                 "reads", status);

    // Four lanes of a list of 130,000 ones (260,001 bytes), each refused as too large.
    std::string ones = "[1";
    for (int one = 1; one < 130'000; ++one)
        ones += ",1";
    ones += "]";
    const std::string bin = "Users/" + sender.localId + "/n";
    reportBeside("a player's write", "4 lanes of a list of 130,000 ones, refused",
                 writesBeside(
                     client, player, 4,
                     [&](int) { status = client.send("PUT", bin, sender.idToken, ones); }, server),
                 "writes", status);

    report({"the server's memory during the attacks, at most", mostMegabytes, "MB", 768});
}

void measureTheDatabase() {
    // Every request comes from one address, which then has no limit of requests.
    test::LocalBackend backend(EpochMilliseconds{1'790'000'000'000}, "DE",
                               {{"requestsPerMinute", 1'000'000'000}});
    const Client client(backend.deployment().database.url);
    const std::string& secret = backend.databaseSecret();
    const auto player = backend.addIdentityAccount("Ann");
    const auto flooder = backend.addIdentityAccount();
    client.send("PUT", "ShareSong", secret, sharedSongs());

    const Times empty = playerRequests(client, player);
    report({"a player's write, beside no other player", empty.write, "ms"});
    report({"a read of one song, beside no other player", empty.read, "ms"});
    // As a running server would have by then: the bulk of the rows on disk, their statistics
    // known.
    const Milliseconds filling = timeOf([&] { backend.runSql(playersAsRows()); });
    report({"storing 100,000 players' profiles and records as rows", filling.count() / 1000, "s"});
    backend.runSql("VACUUM ANALYZE realtime_nodes");
    backend.runSql("CHECKPOINT");
    const Times full = playerRequests(client, player);
    report({"a player's write, beside 100,000 players", full.write, "ms", 20});
    report({"  times the same beside no other player", full.write / empty.write, "", 1.5});
    report({"a read of one song, beside 100,000 players", full.read, "ms", 20});
    report({"  times the same beside no other player", full.read / empty.read, "", 1.5});

    // Another player keeps six writes of 4 MB each on their way, one after another.
    std::string large = "{";
    for (int part = 0; part < 400; ++part)
        large += (part ? ",\"part" : "\"part") + std::to_string(part) + "\":\"" +
                 std::string(10'000, 'x') + "\"";
    large += "}";
    std::atomic<bool> isFlooding = true;
    std::atomic<int> floods = 0;
    std::vector<std::jthread> flooders;
    for (int lane = 0; lane < 6; ++lane) {
        flooders.emplace_back([&, lane] {
            const std::string path = "Users/" + flooder.localId + "/notes" + std::to_string(lane);
            while (isFlooding) {
                client.send("PUT", path, flooder.idToken, large);
                ++floods;
            }
        });
    }
    Samples writes;
    const std::string path = "Users/" + player.localId + "/exp";
    for (int turn = 0; turn < 200; ++turn)
        writes.add(timeOf([&] { client.send("PUT", path, player.idToken, std::to_string(turn)); }));
    isFlooding = false;
    flooders.clear();
    report({"a player's write beside six writes of 4 MB, 99th percentile", writes.percentile(99),
            "ms", 100});
    report({"  writes of 4 MB meanwhile", double(floods), ""});

    measureTheLargestRequests(client, player, flooder);
    measureTheAttacks(backend, client, player, flooder);
}

const Benchmark database("backend", measureTheDatabase);

} // namespace

} // namespace virelle::bench
