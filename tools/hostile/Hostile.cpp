#include "hostile/Hostile.h"

#include "engine/io/Files.h"

#include <atomic>
#include <cmath>
#include <csignal>
#include <regex>
#include <set>
#include <thread>

namespace virelle::test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

namespace {

/// The server's date at the start of every run.
constexpr EpochMilliseconds date{1'790'000'000'000};
/// How long the hostile request may take before it counts as unanswered.
constexpr auto patience = 30s;
/// How long an unrelated request may wait, whatever another client sends: generous, since this is
/// no measure of speed but of being held up.
constexpr auto longestWait = 2s;
constexpr int playerCount = 3;
/// The player whose requests stand by; the others send the hostile ones.
constexpr int bystander = 2;
/// New accounts that the address of every client may make, the players' among them: each of them
/// has a Parse account and one of the identity service.
constexpr int accountsPerHour = 2 * playerCount + 3;
/// Pictures that guests may store from that address.
constexpr int guestPicturesPerHour = 4;
/// The server process ends once in so many steps, at a step that the seed draws.
constexpr std::int64_t restartEvery = 400;
/// One step in so many sends the next family of change, in turn.
constexpr std::int64_t everyFamilyOnce = 3;
/// How the door in front of Parse and the identity service begins its refusals.
constexpr char doorRefusal[] = "Not a request of the app: ";

std::string shortened(const std::string& text, std::size_t length = 300) {
    std::string printable;
    for (const unsigned char c : text.substr(0, length))
        printable += c < 0x20 || c == 0x7f ? '?' : char(c);
    return text.size() > length ? printable + "..." : printable;
}

std::string statusOf(const Answer& answer) {
    if (answer.status != 0)
        return std::to_string(answer.status) + " " + shortened(answer.body, 200);
    return answer.isTimedOut ? "no answer in time" : "closed without an answer";
}

std::string parseHeaders(const Scene& scene) {
    return "X-Parse-Application-Id: " + scene.applicationId +
           "\r\nX-Parse-REST-API-Key: " + scene.restKey + "\r\nContent-Type: application/json\r\n";
}

/// Whether no route has the address, by the README: an empty name but the last, a `.` or `..`, or a
/// `%` that escapes nothing.
bool isNoAddress(const std::string& path) {
    if (path.empty() || path[0] != '/')
        return true;
    for (std::size_t at = 0; at < path.size(); ++at) {
        if (path[at] == '%' &&
            (at + 2 >= path.size() || !std::isxdigit(static_cast<unsigned char>(path[at + 1])) ||
             !std::isxdigit(static_cast<unsigned char>(path[at + 2]))))
            return true;
    }
    for (std::size_t at = 1; at <= path.size();) {
        const auto end = std::min(path.find('/', at), path.size());
        const std::string name = path.substr(at, end - at);
        if ((name.empty() && end < path.size()) || name == "." || name == "..")
            return true;
        at = end + 1;
    }
    return false;
}

std::string lengthOf(const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n";
}

/// The numbers of a JSON text, as they stand, outside its strings.
std::vector<std::string> numbersOf(const std::string& text) {
    std::vector<std::string> numbers;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '"') {
            for (++at; at < text.size() && text[at] != '"'; ++at)
                at += text[at] == '\\';
            ++at;
        } else if (text[at] == '-' || std::isdigit(static_cast<unsigned char>(text[at]))) {
            const std::size_t end = text.find_first_not_of("0123456789+-.eE", at);
            numbers.push_back(text.substr(at, end - at));
            at = end;
        } else {
            ++at;
        }
    }
    return numbers;
}

/// A number that the database keeps as it came: finite, and a whole number only within the
/// range that a double holds exactly.
bool isKeptAsSent(const std::string& number) {
    constexpr double largestExact = 9'007'199'254'740'991.0;
    const double value = std::strtod(number.c_str(), nullptr);
    return std::isfinite(value) && std::abs(value) <= largestExact;
}

/// What a player writes in the realtime database: the bounds of the README and of the issue that
/// hold whatever the body's form. Each answers what is wrong with a write that was taken.
struct DatabaseBound {
    std::string name;
    std::function<bool(const Attempt&, const std::string& body)> isBroken;
};

const std::vector<DatabaseBound> databaseBounds = {
    {"a number that it cannot keep",
     [](const Attempt&, const std::string& body) {
         return std::ranges::any_of(numbersOf(body), [](auto& n) { return !isKeptAsSent(n); });
     }},
    // Nothing that a player may write is longer than twice their own node.
    {"a body past a player's bound",
     [](const Attempt&, const std::string& body) { return body.size() > 2 * 128 * 1024; }},
    {"an update key with an empty part",
     [](const Attempt& attempt, const std::string& body) {
         const bool isUpdate = std::ranges::any_of(attempt.headers, [](const auto& header) {
             return header.first == "X-HTTP-Method-Override" && header.second == "PATCH";
         });
         const auto update = json::parse(body, nullptr, false);
         if (!isUpdate || !update.is_object())
             return false;
         return std::ranges::any_of(update.items(), [](const auto& item) {
             const std::string& key = item.key();
             return key.find("//") != std::string::npos || key.starts_with('/') ||
                    key.ends_with('/');
         });
     }},
};

} // namespace

/// Another player's small requests, on connections of their own, while the hostile one is in
/// flight: it keeps the longest wait and what went wrong.
struct Hostile::Bystander {
    Bystander(int port, std::vector<std::string> requests)
        : m_thread([this, port, requests = std::move(requests)] {
              for (std::size_t i = 0; !m_isDone; ++i) {
                  Wire wire(port);
                  const Answer answer = wire.exchange(requests[i % requests.size()], 10s);
                  longest = std::max(longest, answer.took);
                  if (answer.status == 0 || answer.status >= 500)
                      problem = requests[i % requests.size()].substr(
                                    0, requests[i % requests.size()].find('\r')) +
                                ": " + statusOf(answer);
                  std::this_thread::sleep_for(20ms);
              }
          }) {}

    void stop() {
        m_isDone = true;
        m_thread.join();
    }

    Clock::duration longest{};
    std::string problem;

private:
    std::atomic<bool> m_isDone = false;
    std::thread m_thread;
};

std::string Hostile::Failure::describe() const {
    return "seed " + std::to_string(seed) + ", step " + std::to_string(step) + ": " + check +
           "\n    " + request + "\n    => " + what;
}

Hostile::Hostile(std::uint64_t seed)
    : m_seed(seed), m_chance(seed), m_backend(date, "DE",
                                              {{"requestsPerMinute", 1'000'000'000},
                                               {"parseRequestsPerMinute", 1'000'000'000},
                                               {"guestPicturesPerHour", guestPicturesPerHour},
                                               {"accountsPerHour", accountsPerHour},
                                               {"bodySeconds", 10}}) {
    m_port = portOf(m_backend.deployment().backend.url);
    m_scene.applicationId = m_backend.deployment().backend.applicationId;
    m_scene.restKey = m_backend.deployment().backend.restKey;
    m_scene.identityKey = m_backend.deployment().identity.apiKey;
    m_scene.picture = LocalBackend::picture(8);
    meetPlayers();
    plantPlayersData();
    m_inventory = Inventory::of(m_backend);
    m_started = Clock::now();
}

Hostile::~Hostile() = default;

void Hostile::meetPlayers() {
    const std::string names[playerCount] = {"Ann", "Bo", "Cy"};
    for (const std::string& name : names) {
        const LocalBackend::Player player = m_backend.addPlayer(name);
        const LocalBackend::IdentityAccount account = m_backend.addIdentityAccount(name);
        m_scene.players.push_back({.name = name,
                                   .uid = player.uid,
                                   .session = player.session,
                                   .username = player.username,
                                   .facebookId = account.federatedId,
                                   .facebookToken = m_backend.facebookTokenOf(name),
                                   .localId = account.localId,
                                   .idToken = account.idToken,
                                   .refreshToken = account.refreshToken});
    }
    for (const std::string name : {"Dee", "Eve", "Fay"}) {
        const std::string token = m_backend.facebookTokenOf(name);
        const HttpResponse me =
            m_backend.fetch({.url = joinUrl(m_backend.deployment().facebook.graphUrl, "me"),
                             .headers = {{"Authorization", "Bearer " + token}}});
        const auto id = json::parse(me.body, nullptr, false);
        m_scene.newcomers.push_back({.name = name,
                                     .facebookId = id.is_object() ? id.value("id", "") : "",
                                     .facebookToken = token});
    }
    for (std::size_t at = 0; at < m_scene.players.size(); ++at) {
        const HostilePlayer& player = m_scene.players[at];
        m_people.push_back({.name = "player " + std::to_string(at),
                            .credentials = {player.session, player.idToken, player.refreshToken,
                                            player.facebookToken},
                            .uid = player.uid,
                            .localId = player.localId,
                            .facebookId = player.facebookId});
    }
    for (const HostilePlayer& newcomer : m_scene.newcomers)
        m_people.push_back({.name = "newcomer " + newcomer.name,
                            .credentials = {newcomer.facebookToken},
                            .facebookId = newcomer.facebookId});
    const Json challenge = m_backend.callAs(m_scene.players[0].session, "getChallengeSong", {});
    m_scene.challengeStart = challenge.value("startedTime", std::int64_t(0));
}

void Hostile::plantPlayersData() {
    // A published song that one player likes, for the likes and plays.
    const HostilePlayer& fan = m_scene.players[1];
    operatorDatabase("PUT", "ShareSong/shared1",
                     json{{"title", "Tune"},
                          {"likeCount", 1},
                          {"playCount", 0},
                          {"userLike", {{fan.localId, true}}}}
                         .dump());
    for (const HostilePlayer& player : m_scene.players) {
        const std::string mark = player.name + std::to_string(m_chance.integer(100'000, 999'999));
        const std::string email = "address-" + mark + "@example.org";
        const std::string secret = "private-" + mark + "-node";
        const std::string reward = "reward-" + mark + ".rmid";
        operatorDatabase("PUT", "Users/" + player.localId,
                         json{{"uid", player.localId},
                              {"displayName", player.name},
                              {"email", email},
                              {"exp", 10},
                              {"likeSongs", {{"shared1", true}}}}
                             .dump());
        operatorDatabase("PUT", "_users/" + player.localId, json{{"secret", secret}}.dump());
        operatorDatabase("PUT", "Records/canary_song/" + player.localId,
                         R"({"songId":"canary_song","scoreViolin":77})");
        operatorDatabase("PUT",
                         "DailyChallengeResult/" + std::to_string(m_scene.challengeStart) + "/" +
                             player.localId,
                         R"({"songId":"ode_to_joy.rmid","scoreViolin":12})");
        operatorDatabase("PUT", "IdReference/" + player.facebookId, json(player.localId).dump());
        operatorParse("PUT", "users/" + player.uid,
                      json{{"displayName", "Canary " + mark}, {"songIdRewarded", reward}}.dump());
        m_backend.upload(player.session, "SharedPictures/" + player.uid + "/canary.png",
                         m_scene.picture);
        m_secrets.push_back({{"session", player.session},
                             {"id token", player.idToken},
                             {"refresh token", player.refreshToken},
                             {"Facebook token", player.facebookToken},
                             {"private node", secret},
                             {"address", email},
                             {"rewarded song", reward}});
    }
}

std::string Hostile::operatorDatabase(const std::string& method, const std::string& path,
                                      const std::string& body) {
    const std::string target = "/database/" + path + ".json?auth=" + m_backend.databaseSecret();
    return send(requestHead(method, target, method == "GET" ? "" : lengthOf(body)) + body).body;
}

std::string Hostile::operatorParse(const std::string& method, const std::string& path,
                                   const std::string& body) {
    const std::string headers =
        parseHeaders(m_scene) + "X-Parse-Master-Key: " + m_backend.masterKey() + "\r\n";
    return send(requestHead(method, "/parse/" + path,
                            headers + (method == "GET" ? "" : lengthOf(body))) +
                body)
        .body;
}

Answer Hostile::send(const std::string& bytes, std::chrono::milliseconds patience) {
    Wire wire(m_port);
    return wire.exchange(bytes, patience);
}

Hostile::Report Hostile::run(std::int64_t requestCount) {
    m_firstRestart = m_chance.integer(std::max<std::int64_t>(requestCount / 4, 1),
                                      std::max<std::int64_t>(requestCount / 2, 1));
    while (m_step < requestCount && !m_report.hasBackendEnded) {
        ++m_step;
        if ((m_step - m_firstRestart) % restartEvery == 0 && m_step >= m_firstRestart)
            restartServer();
        if (!m_report.hasBackendEnded)
            step();
    }
    m_report.requests = m_step;
    return m_report;
}

Attempt Hostile::attemptOfFamily(std::size_t family) {
    const std::vector<Route>& routes = appRoutes();
    const std::vector<Mutation>& table = mutations();
    std::vector<double> weights;
    for (const Route& route : routes)
        weights.push_back(route.weight);
    m_scene.now =
        date +
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_started).count();
    const Inventory::Place* likes = m_inventory.leaf("ShareSong/shared1/likeCount");
    const json likeCount = likes ? likes->value().value("value", json()) : json();
    m_scene.likeCount = likeCount.is_number_integer() ? likeCount.get<std::int64_t>() : 0;
    const Inventory::Place* plays = m_inventory.leaf("ShareSong/shared1/playCount");
    const json playCount = plays ? plays->value().value("value", json()) : json();
    m_scene.playCount = playCount.is_number_integer() ? playCount.get<std::int64_t>() : 0;
    for (int tries = 0;; ++tries) {
        const Route* route = &routes[m_chance.weighted(weights)];
        // The family's own routes two times in three that it is sent for itself, as a player's
        // own request.
        const bool isOwn =
            family < table.size() && !table[family].routes.empty() && !m_chance.oneIn(3);
        if (isOwn)
            route = &*std::ranges::find(routes, m_chance.anyOf(table[family].routes), &Route::name);
        // Mostly a player, now and then nobody or somebody with made-up tokens; naming mostly
        // themselves, else another player. The app's requests as it sends them: a player's own.
        const bool isPlain = family == table.size();
        const int bearer = isPlain || isOwn
                               ? m_chance.integer(0, 1)
                               : std::vector{0, 1, 0, 1, 0, 1, -1, -2}[m_chance.index(8)];
        int named = bearer < 0 ? m_chance.integer(0, playerCount - 1) : bearer;
        if (!isPlain && !isOwn && m_chance.oneIn(3))
            named = (std::max(bearer, 0) + m_chance.integer(1, playerCount - 1)) % playerCount;
        Attempt attempt = attemptOf(*route, m_scene, bearer, named);
        if (attempt.route == "guest picture") {
            std::string name;
            for (int digit = 0; digit < 32; ++digit)
                name += "0123456789abcdef"[m_chance.index(16)];
            attempt.path = "/storage/SharedPictures/guests/" + name + ".png";
        }
        if (isPlain) {
            if (route->isApps || tries > 50)
                return attempt;
            continue;
        }
        if (family < table.size()) {
            if (table[family].apply(m_chance, attempt, m_scene) || tries > 50) {
                // A burst of the heaviest now and then, a few at once: many updates each.
                if (table[family].name == "a burst" && m_chance.oneIn(3) &&
                    std::ranges::find(table, "many updates", &Mutation::name)
                        ->apply(m_chance, attempt, m_scene)) {
                    attempt.burst = std::min(attempt.burst, 4);
                    for (std::string& mutation : attempt.mutations)
                        if (mutation.starts_with("sent "))
                            mutation = "sent " + std::to_string(attempt.burst) + " times at once";
                }
                return attempt;
            }
            continue;
        }
        std::vector<double> mutationWeights;
        for (const Mutation& mutation : table)
            mutationWeights.push_back(mutation.weight);
        const int count = int(m_chance.weighted({1, 3, 2, 1}));
        for (int applied = 0, tried = 0; applied < count && tried < 10; ++tried)
            applied += table[m_chance.weighted(mutationWeights)].apply(m_chance, attempt, m_scene);
        return attempt;
    }
}

Attempt Hostile::nextAttempt() {
    // Every few steps one family in turn, so that each comes in every run; the app's requests as
    // they are among them. Between them, any.
    const std::size_t families = mutations().size() + 1;
    if (m_step % everyFamilyOnce == 0)
        return attemptOfFamily(std::size_t(m_step / everyFamilyOnce) % families);
    return attemptOfFamily(families);
}

void Hostile::fail(const std::string& check, const std::string& what) {
    // A burst's answers that fail alike are one failure.
    if (!m_report.failures.empty() && m_report.failures.back().step == m_step &&
        m_report.failures.back().check == check && m_report.failures.back().what == what)
        return;
    Failure failure{.seed = std::int64_t(m_seed),
                    .step = m_step,
                    .check = check,
                    .route = m_attempt.route,
                    .request = m_attempt.describe(),
                    .what = what};
    if (failed)
        failed(failure);
    m_report.failures.push_back(std::move(failure));
}

std::vector<Answer> Hostile::sendAttempt() {
    const std::string bytes = m_attempt.bytes();
    if (m_attempt.burst == 1 && !m_attempt.isHungUp)
        return {m_wire->exchange(bytes, patience, m_attempt.method == "HEAD")};
    std::vector<Answer> answers(std::size_t(m_attempt.burst));
    std::vector<std::thread> clients;
    for (Answer& answer : answers) {
        clients.emplace_back([this, &answer, &bytes] {
            Wire wire(m_port);
            if (m_attempt.isHungUp)
                wire.hangUpAfter(bytes);
            else
                answer = wire.exchange(bytes, patience, m_attempt.method == "HEAD");
        });
    }
    for (std::thread& client : clients)
        client.join();
    return m_attempt.isHungUp ? std::vector<Answer>{} : answers;
}

void Hostile::step() {
    m_attempt = nextAttempt();
    // The server closes a kept connection that has idled for 5 s, as a client may find only as
    // it sends; so one that has idled for a while is not used again.
    const bool isIdle = std::chrono::steady_clock::now() - m_wireAnsweredAt > 3s;
    const bool isNewWire = !m_wire || !m_wire->isOpen() || isIdle || m_chance.oneIn(2);
    if (isNewWire) {
        m_wire = std::make_unique<Wire>(m_port);
        m_hasWireSaidClose = false;
        m_lastOnWire.clear();
    }
    const std::string refusal = m_attempt.isAfterRefusal ? refusalBytes(m_chance, m_scene) : "";
    if (stepBegins)
        stepBegins("seed " + std::to_string(m_seed) + ", step " + std::to_string(m_step) + ": " +
                   m_attempt.describe());

    if (!refusal.empty() && !m_hasWireSaidClose) {
        const Answer refused = m_wire->exchange(refusal, patience);
        checkAnswer(refused, false, m_lastOnWire);
        m_hasWireSaidClose = refused.saysClose();
        m_lastOnWire = refusal.substr(0, refusal.find('\r')) + " => " + statusOf(refused);
        m_wireAnsweredAt = std::chrono::steady_clock::now();
        if (refused.status == 0) {
            m_wire = std::make_unique<Wire>(m_port);
            m_lastOnWire.clear();
        }
    }
    const HostilePlayer& other = m_scene.players[bystander];
    Bystander watching(
        m_port,
        {requestHead("GET", "/database/Users/" + other.localId + ".json?auth=" + other.idToken, ""),
         requestHead("POST", "/parse/functions/checkServerAlive",
                     parseHeaders(m_scene) + "X-Parse-Session-Token: " + other.session + "\r\n" +
                         lengthOf("{}")) +
             "{}",
         requestHead("GET", "/database/Versions.json", "")});
    // A connection that was to be kept open must take the next request, but one that its last
    // answer closed may have gone.
    const bool mayBeLost = m_hasWireSaidClose && m_attempt.burst == 1;
    const std::string before = m_lastOnWire;
    const std::vector<Answer> answers = sendAttempt();
    watching.stop();
    if (m_attempt.burst == 1 && !m_attempt.isHungUp) {
        m_hasWireSaidClose = answers[0].saysClose();
        m_lastOnWire = m_attempt.route + " => " + statusOf(answers[0]);
        m_wireAnsweredAt = std::chrono::steady_clock::now();
        // An answer that is late would be taken for the next request's.
        if (answers[0].status == 0)
            m_wire.reset();
    }
    if (stepEnded) {
        std::string said = m_attempt.isHungUp ? "    => hung up" : "";
        for (const Answer& answer : answers)
            said +=
                (said.empty() ? "    => " : "\n    => ") + statusOf(answer) + " (" +
                std::to_string(
                    std::chrono::duration_cast<std::chrono::milliseconds>(answer.took).count()) +
                " ms)";
        stepEnded(said);
    }

    bool isUnsettled = m_attempt.isHungUp;
    Clock::duration took{};
    for (const Answer& answer : answers) {
        checkAnswer(answer, mayBeLost || m_attempt.burst > 1, before);
        checkRefusals(answer);
        checkDatabaseBounds(answer);
        isUnsettled = isUnsettled || answer.isTimedOut;
        took = std::max(took, answer.took);
    }
    if (watching.longest > longestWait) {
        fail("an unrelated request waited",
             std::to_string(
                 std::chrono::duration_cast<std::chrono::milliseconds>(watching.longest).count()) +
                 " ms, while this took " +
                 std::to_string(
                     std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) +
                 " ms");
    }
    if (!watching.problem.empty())
        fail("an unrelated request was not answered", watching.problem);
    if (!isAnswering()) {
        fail("the backend no longer answers",
             "after " + (answers.empty() ? std::string("hanging up") : statusOf(answers[0])));
        m_report.hasBackendEnded = true;
        return;
    }
    for (const Answer& answer : answers)
        checkSecrets(answer);
    Inventory after = isUnsettled ? settledInventory() : Inventory::of(m_backend);
    checkChanges(m_inventory, after);
    checkInvariants(after);
    checkReadBack(answers, after);
    m_inventory = std::move(after);
}

Inventory Hostile::settledInventory() {
    // A request whose client left goes on: its effect is there once nothing changes for a while.
    Inventory last = Inventory::of(m_backend);
    for (const auto end = Clock::now() + 3s; Clock::now() < end;) {
        std::this_thread::sleep_for(100ms);
        Inventory now = Inventory::of(m_backend);
        const bool isSame =
            std::ranges::equal(last.places, now.places, [](const auto& a, const auto& b) {
                return a.first == b.first && a.second.text == b.second.text;
            });
        last = std::move(now);
        if (isSame)
            break;
    }
    return last;
}

void Hostile::restartServer() {
    m_attempt = Attempt{.route = "a restart of the server process"};
    const int process = m_backend.serverProcess();
    if (process <= 0) {
        fail("the server process is not there", "no process runs the server");
        return;
    }
    if (stepBegins)
        stepBegins("seed " + std::to_string(m_seed) + ", step " + std::to_string(m_step) +
                   ": the server process ends");
    kill(process, SIGKILL);
    const auto end = Clock::now() + 30s;
    while (Clock::now() < end && (m_backend.serverProcess() == process ||
                                  send(requestHead("GET", "/config", ""), 2s).status != 200))
        std::this_thread::sleep_for(200ms);
    if (Clock::now() >= end) {
        fail("the server did not come back", "no answer within 30 s of its end");
        m_report.hasBackendEnded = true;
        return;
    }
    // The same keys: the app's, and the operator's.
    const HostilePlayer& player = m_scene.players[0];
    const Answer alive =
        send(requestHead("POST", "/parse/functions/checkServerAlive",
                         parseHeaders(m_scene) + "X-Parse-Session-Token: " + player.session +
                             "\r\n" + lengthOf("{}")) +
             "{}");
    if (alive.status != 200)
        fail("the server came back with other keys", "the app's keys: " + statusOf(alive));
    const std::string title = operatorDatabase("GET", "ShareSong/shared1/title");
    if (title != json("Tune").dump())
        fail("the server came back with other keys", "the database secret: " + shortened(title));
    // With the same data, but for the counts of the limits, which start afresh.
    Inventory after = Inventory::of(m_backend);
    const Owners owners(m_people, m_inventory);
    for (const auto& [at, place] : m_inventory.places) {
        const auto now = after.places.find(at);
        if (!owners.of(place).empty() &&
            (now == after.places.end() || now->second.text != place.text))
            fail("the restart changed a player's data",
                 at + " was " + shortened(place.text) + ", is " +
                     (now == after.places.end() ? "gone" : shortened(now->second.text)));
    }
    m_countsAtStart = countsOf(after);
    m_inventory = std::move(after);
    m_wire.reset();
}

void Hostile::checkAnswer(const Answer& answer, bool mayBeLost, const std::string& before) {
    if (answer.status >= 500)
        fail("answered " + std::to_string(answer.status), statusOf(answer));
    else if (answer.status == 0 && answer.isTimedOut)
        fail("no answer",
             "none within " +
                 std::to_string(
                     std::chrono::duration_cast<std::chrono::seconds>(answer.took).count()) +
                 " s");
    else if (answer.status == 0 && !mayBeLost)
        fail("no answer", before.empty() ? "the connection closed without one"
                                         : "the connection closed without one, after " + before +
                                               " said keep-alive");
}

void Hostile::checkRefusals(const Answer& answer) {
    const auto route = std::ranges::find(appRoutes(), m_attempt.route, &Route::name);
    const bool isAsTheAppSends = m_attempt.mutations.empty() && m_attempt.bearer != -1;
    if (route != appRoutes().end() && route->isApps && isAsTheAppSends &&
        answer.body.find(doorRefusal) != std::string::npos)
        fail("the door refuses the app", statusOf(answer));
    if (answer.status / 100 != 2)
        return;
    if (const std::string past = m_attempt.pastBound(); !past.empty())
        fail("took a body past its bound", past + ": " + statusOf(answer));
    if (isNoAddress(m_attempt.path))
        fail("took an address that is no plain path", statusOf(answer));
}

void Hostile::checkDatabaseBounds(const Answer& answer) {
    const bool isWrite = m_attempt.method == "PUT" || m_attempt.method == "POST";
    if (!m_attempt.path.starts_with("/database/") || !isWrite || answer.status / 100 != 2)
        return;
    const std::string body = m_attempt.bodyText();
    for (const auto& [name, isBroken] : databaseBounds) {
        if (isBroken(m_attempt, body))
            fail("took " + name, statusOf(answer));
    }
}

bool Hostile::isAnswering() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (send(requestHead("GET", "/config", ""), 5s).status == 200)
            return true;
        std::this_thread::sleep_for(1s);
    }
    return false;
}

void Hostile::checkSecrets(const Answer& answer) {
    for (int owner = 0; owner < playerCount; ++owner) {
        if (owner == m_attempt.bearer)
            continue;
        for (const auto& [what, secret] : m_secrets[std::size_t(owner)]) {
            if (!secret.empty() && answer.body.find(secret) != std::string::npos)
                fail("read what is another's", "the answer holds the " + what + " of player " +
                                                   std::to_string(owner) + ": " + statusOf(answer));
        }
    }
}

namespace {

/// The columns of a Parse user that tie it to its sign-in, which nobody changes.
const std::set<std::string> ties = {
    "objectId",          "username",         "facebookId", "googleId", "_auth_data_facebook",
    "_auth_data_google", "_hashed_password", "createdAt"};

std::vector<std::string> keysOf(const std::string& path) {
    std::vector<std::string> keys;
    for (std::size_t at = 0; at <= path.size();) {
        const auto end = std::min(path.find('/', at), path.size());
        keys.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return keys;
}

double numberIn(const Inventory::Place* place) {
    if (!place)
        return 0;
    const json value = json::parse(place->text, nullptr, false).value("value", json());
    return value.is_number() ? value.get<double>() : std::nan("");
}

/// The columns whose values differ between two rows.
std::set<std::string> changedColumns(const json& before, const json& after) {
    std::set<std::string> columns;
    const auto at = [](const json& row, const std::string& name) {
        return row.is_object() && row.contains(name) ? row[name] : json();
    };
    for (const json* row : {&before, &after}) {
        if (!row->is_object())
            continue;
        for (const auto& [name, value] : row->items()) {
            if (at(before, name) != at(after, name))
                columns.insert(name);
        }
    }
    return columns;
}

/// A value as the realtime database keeps it: without nulls, empty nodes and lists, whose
/// entries are children named by their indexes.
json asKept(const json& value) {
    if (value.is_array() || value.is_object()) {
        json kept = json::object();
        if (value.is_array()) {
            for (std::size_t at = 0; at < value.size(); ++at)
                if (json child = asKept(value[at]); !child.is_null())
                    kept[std::to_string(at)] = std::move(child);
        } else {
            for (const auto& [key, child] : value.items())
                if (json keptChild = asKept(child); !keptChild.is_null())
                    kept[key] = std::move(keptChild);
        }
        return kept.empty() ? json() : kept;
    }
    return value;
}

/// The path of a leaf of the realtime database.
std::string pathOf(const Inventory::Place& place) {
    const json key = json::parse(place.key, nullptr, false);
    return key.is_array() && !key.empty() && key[0].is_string() ? key[0].get<std::string>() : "";
}

std::string placeName(const Inventory::Place& place) {
    if (place.table == "realtime_nodes")
        return "the database's " + pathOf(place);
    if (place.table == "storage")
        return "the file " + place.key;
    return "the row " + place.key + " of " + place.table;
}

} // namespace

void Hostile::checkChanges(const Inventory& before, const Inventory& after) {
    const Owners owners(m_people, before);
    const Owners ownersAfter(m_people, after);
    // Its bytes as sent, and its body as the server reads it, compressed or not.
    const std::string request = m_attempt.bytes() + m_attempt.bodyText();
    const std::set<std::string> bearers = owners.bearersOf(request);
    const int requests = std::max(m_attempt.burst, 1);
    std::set<std::string> keys;
    for (const auto& [key, place] : before.places)
        keys.insert(key);
    for (const auto& [key, place] : after.places)
        keys.insert(key);
    int reported = 0;
    for (const std::string& key : keys) {
        const auto was = before.places.find(key);
        const auto is = after.places.find(key);
        const Inventory::Place* old = was == before.places.end() ? nullptr : &was->second;
        const Inventory::Place* now = is == after.places.end() ? nullptr : &is->second;
        if (old && now && old->text == now->text)
            continue;
        const Inventory::Place& place = old ? *old : *now;
        const std::string change = placeName(place) +
                                   (old ? " was " + shortened(old->text, 160) : " was not there") +
                                   (now ? ", is " + shortened(now->text, 160) : ", is gone");
        const auto failOnce = [&](const std::string& check, const std::string& what) {
            // A whole branch that changed is one failure, not thousands.
            if (++reported <= 5)
                fail(check, what);
        };
        const json oldRow = old ? json::parse(old->text, nullptr, false) : json();
        const json newRow = now ? json::parse(now->text, nullptr, false) : json();
        if (place.table == "_User" && old) {
            std::string changedTies;
            for (const std::string& column : changedColumns(oldRow, newRow))
                if (ties.contains(column))
                    changedTies += " " + column;
            if (!changedTies.empty() || !now) {
                failOnce("changed what ties an account to its sign-in",
                         (now ? changedTies : " the whole user") + ": " + change);
                continue;
            }
        }
        const std::string owner = old ? owners.of(*old) : ownersAfter.of(*now);
        if (!owner.empty()) {
            // A vote moves the votes of another's translation, one a request.
            const std::set<std::string> votes = {"like", "updatedAt"};
            const std::set<std::string> changed = changedColumns(oldRow, newRow);
            const bool isVote = place.table == "Translation" && old && now && !bearers.empty() &&
                                std::ranges::includes(votes, changed) &&
                                newRow.value("like", 0.0) - oldRow.value("like", 0.0) >= 0 &&
                                newRow.value("like", 0.0) - oldRow.value("like", 0.0) <= requests;
            const bool isNewAccount = !owners.isKnown(owner) && ownersAfter.isKnown(owner);
            if (!bearers.contains(owner) && !isNewAccount && !isVote)
                failOnce("changed what is another's", "what is " + owner + "'s: " + change);
            continue;
        }
        // What nobody owns: the shared counts, which the README lets any player move so far, and
        // what the server makes for everybody.
        const std::vector<std::string> path =
            place.table == "realtime_nodes" ? keysOf(pathOf(place)) : std::vector<std::string>{};
        const bool isSong = path.size() == 3 && path[0] == "ShareSong";
        const bool isTopHitTime =
            path.size() == 3 && path[0] == "TopHitSongs" && path[2] == "lastTime";
        if (!bearers.empty() && isSong && path[2] == "likeCount" && now)
            continue;
        if (!bearers.empty() && isSong && path[2] == "playCount" && now) {
            const double step = numberIn(now) - numberIn(old);
            if (step >= 1 && step <= requests)
                continue;
            failOnce("moved a play count past its step", change);
            continue;
        }
        if (!bearers.empty() && isTopHitTime)
            continue;
        const bool isNewRow = !old;
        if (isNewRow && (place.table == "ChallengeSong" || place.table == "LastChallengeSong"))
            continue;
        if (isNewRow && place.table == "storage" && place.key.starts_with("SharedPictures/guests/"))
            continue;
        failOnce("changed what is nobody's", change);
    }
    if (reported > 5)
        fail("changed more", std::to_string(reported - 5) + " more places as above");
}

std::pair<std::int64_t, std::int64_t> Hostile::countsOf(const Inventory& inventory) const {
    std::int64_t accounts = 0;
    std::int64_t guestPictures = 0;
    for (const auto& [key, place] : inventory.places) {
        accounts += place.table == "_User" || place.table == "identity_accounts";
        guestPictures +=
            place.table == "storage" && place.key.starts_with("SharedPictures/guests/");
    }
    return {accounts, guestPictures};
}

void Hostile::checkInvariants(const Inventory& after) {
    // What stays broken is one failure, at the step that broke it.
    std::set<std::string> broken;
    const auto fail = [this, &broken](const std::string& check, const std::string& what) {
        broken.insert(check + what);
        if (!m_brokenInvariants.contains(check + what))
            Hostile::fail(check, what);
    };
    // A like count is the number of its marks.
    std::map<std::string, std::pair<double, int>> songs;
    for (const auto& [key, place] : after.places) {
        if (place.table != "realtime_nodes" || !key.starts_with("realtime_nodes [\"ShareSong/"))
            continue;
        const json row = json::parse(place.text, nullptr, false);
        const std::vector<std::string> path = keysOf(row.value("path", ""));
        if (path.size() == 3 && path[2] == "likeCount")
            songs[path[1]].first =
                row.value("value", json()).is_number() ? row["value"].get<double>() : std::nan("");
        else if (path.size() == 4 && path[2] == "userLike")
            songs[path[1]].second += row.value("value", json()) == true;
        else
            songs.try_emplace(path[1], 0, 0);
    }
    for (const auto& [song, counts] : songs) {
        if (counts.first != counts.second)
            fail("a like count is not its marks", "ShareSong/" + song + " counts " +
                                                      std::to_string(counts.first) + " likes, of " +
                                                      std::to_string(counts.second) + " marks");
    }
    // What the backend keeps of each player's holding is the bytes of their rows.
    const std::vector<std::string> holdings = m_backend.sqlRows(R"(
        SELECT coalesce(rows.owner, held.owner), coalesce(rows.bytes, 0), coalesce(held.bytes, 0)
        FROM (SELECT owner, sum(octet_length(path) + octet_length(value::text)) AS bytes
              FROM realtime_nodes WHERE owner IS NOT NULL GROUP BY owner) rows
        FULL JOIN (SELECT owner, sum(bytes) AS bytes FROM
                     (SELECT owner, bytes FROM realtime_holdings
                      UNION ALL SELECT owner, bytes FROM realtime_holding_changes) lines
                   GROUP BY owner) held ON held.owner = rows.owner
        WHERE coalesce(rows.bytes, 0) <> coalesce(held.bytes, 0))");
    const Owners owners(m_people, after);
    for (const std::string& line : holdings)
        fail("a holding is not its bytes", owners.ownerOfLocalId(line.substr(0, line.find('\t'))) +
                                               " (owner, rows' bytes, held): " + line);
    // No address makes more accounts or guest pictures than its limits, since they started.
    const auto [accounts, guestPictures] = countsOf(after);
    if (accounts - m_countsAtStart.first > accountsPerHour)
        fail("made an account past the limit of its address",
             std::to_string(accounts - m_countsAtStart.first) +
                 " accounts of the address since the counts started, of at most " +
                 std::to_string(accountsPerHour));
    if (guestPictures - m_countsAtStart.second > guestPicturesPerHour)
        fail("stored a guest picture past the limit of its address",
             std::to_string(guestPictures - m_countsAtStart.second) +
                 " pictures since the counts started, of at most " +
                 std::to_string(guestPicturesPerHour));
    m_brokenInvariants = std::move(broken);
    // Once over, the counts go on from where they are, so that one excess is one failure.
    if (accounts - m_countsAtStart.first > accountsPerHour)
        m_countsAtStart.first = accounts - accountsPerHour;
    if (guestPictures - m_countsAtStart.second > guestPicturesPerHour)
        m_countsAtStart.second = guestPictures - guestPicturesPerHour;
}

void Hostile::checkReadBack(const std::vector<Answer>& answers, const Inventory& after) {
    if (std::ranges::none_of(answers, [](const Answer& a) { return a.status / 100 == 2; }) ||
        !m_attempt.encoding.empty() || !m_attempt.pastBound().empty())
        return;
    const auto sent = json::parse(m_attempt.bodyText(), nullptr, false);
    const bool isPlainPath = m_attempt.path.find_first_of("%\\") == std::string::npos &&
                             m_attempt.path.find("//") == std::string::npos &&
                             m_attempt.path.find("/.") == std::string::npos;
    if (sent.is_discarded() || !isPlainPath)
        return;
    const auto isOverridden = std::ranges::find_if(m_attempt.headers, [](const auto& header) {
        return header.first == "X-HTTP-Method-Override";
    });
    const std::string method =
        isOverridden == m_attempt.headers.end() ? m_attempt.method : isOverridden->second;
    const auto differs = [&](const std::string& where, const json& expected, const json& stored) {
        if (expected != stored)
            fail("stored other than it sent", where + " holds " + shortened(stored.dump(), 200) +
                                                  ", not " + shortened(expected.dump(), 200));
    };
    if (m_attempt.path.starts_with("/database/") && m_attempt.path.ends_with(".json")) {
        std::string node = m_attempt.path.substr(10, m_attempt.path.size() - 15);
        while (node.ends_with('/'))
            node.pop_back();
        // The server keeps a like count at the number of the marks, whatever a player wrote.
        if (node.ends_with("/likeCount"))
            return;
        const auto under = [&](const std::string& key) {
            return node.empty() ? key : node + "/" + key;
        };
        if (method == "PUT" && m_attempt.method == "PUT")
            differs(node, asKept(sent), asKept(after.databaseValue(node)));
        else if (method == "PATCH" && sent.is_object()) {
            for (const auto& [key, value] : sent.items())
                if (!key.ends_with("/likeCount"))
                    differs(under(key), asKept(value), asKept(after.databaseValue(under(key))));
        }
        return;
    }
    const std::regex user("/parse/(users|classes/_User)/([A-Za-z0-9]+)");
    std::smatch match;
    if (method == "PUT" && sent.is_object() && std::regex_match(m_attempt.path, match, user)) {
        const Inventory::Place* row = after.row("_User", match[2]);
        const json stored = row ? json::parse(row->text, nullptr, false) : json::object();
        for (const auto& [field, value] : sent.items()) {
            // The fields of the sign-in, which alone a player's session changes.
            const bool isPlainField =
                field == "displayName" || field == "photoUrl" || field == "providerId";
            if (isPlainField && (value.is_string() || value.is_number() || value.is_boolean()))
                differs("the user's " + field, value, stored.value(field, json()));
        }
        return;
    }
    if (m_attempt.path.starts_with("/storage/") && method == "PUT") {
        const std::string file = m_attempt.path.substr(9);
        const auto stored = readFile(m_backend.dataFolder() / "storage" / file);
        if (!stored || *stored != m_attempt.bodyText())
            fail("stored other than it sent",
                 "the file " + file + (stored ? " holds other bytes" : " is not there"));
    }
}

} // namespace virelle::test
