#include "bench/frame/Benchmark.h"
#include "support/LocalBackend.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace virelle::bench {

namespace {

constexpr int playerCount = 100'000;
/// What the operator sends in one update, below the database's limit of a body.
constexpr std::size_t batchBytes = 3'500'000;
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

/// What the app keeps of a player in the profile and the records: about 2 KB.
void addPlayer(std::string& update, int index) {
    const std::string id = playerId(index);
    std::string profile = R"({"uid":)" + quoted(id) + R"(,"displayName":"Player )" +
                          std::to_string(index) + R"(","email":"player)" + std::to_string(index) +
                          R"(@example.org","providerId":"facebook.com","facebookId":"10)" +
                          std::to_string(index) + R"(","photoUrl":"https://example.org/pictures/)" +
                          id + R"(.png?width=200&height=200","exp":)" +
                          std::to_string(index % 5000) + R"(,"recordList":{)";
    std::string records;
    for (int song = 0; song < 10; ++song) {
        const std::string key = songs[(index + song) % std::size(songs)];
        profile += (song ? "," : "") + quoted(key) + ":true";
        records += R"(,"Records/)" + key + "/" + id + R"(":{"scoreViolin":)" +
                   std::to_string(1000 + index % 9000) + R"(,"starViolin":2.5,"songId":)" +
                   quoted(key) + R"(,"updatedAt":1790000000000})";
    }
    profile += R"(},"likeSongs":{"song_1":true,"song_2":true},"timeRewarded":1789990000000})";
    update += (update.size() > 1 ? "," : "") + quoted("Users/" + id) + ":" + profile + records;
}

/// Fills the tree with the players' profiles and records, in large updates of the operator.
void addPlayers(const Client& client, const std::string& secret) {
    std::string update = "{";
    for (int index = 0; index < playerCount; ++index) {
        addPlayer(update, index);
        if (update.size() > batchBytes || index + 1 == playerCount) {
            if (client.send("PATCH", "", secret, update + "}") != 200)
                throw std::runtime_error("the players could not be stored");
            update = "{";
        }
    }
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

void measureTheDatabase() {
    test::LocalBackend backend(EpochMilliseconds{1'790'000'000'000});
    const Client client(backend.deployment().database.url);
    const std::string& secret = backend.databaseSecret();
    const auto player = backend.addIdentityAccount("Ann");
    const auto flooder = backend.addIdentityAccount();
    client.send("PUT", "ShareSong", secret, sharedSongs());

    const Times empty = playerRequests(client, player);
    report({"a player's write, beside no other player", empty.write, "ms"});
    report({"a read of one song, beside no other player", empty.read, "ms"});
    const Milliseconds filling = timeOf([&] { addPlayers(client, secret); });
    report({"storing 100,000 players' profiles and records", filling.count() / 1000, "s"});
    // As a running server would have by then: the bulk of the filling on disk, its statistics
    // known.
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
}

const Benchmark database("backend", measureTheDatabase);

} // namespace

} // namespace virelle::bench
