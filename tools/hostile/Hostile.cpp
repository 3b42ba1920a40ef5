#include "hostile/Hostile.h"

#include <atomic>
#include <cmath>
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

/// Data of one player that only they and the operator may change, read through the operator.
struct Hostile::Canary {
    int owner;
    std::string what;
    std::function<std::string()> read;
    std::string expected;
    std::function<void()> plant;
    /// What ties an account to its sign-in is not even its owner's to change.
    bool isOwners = true;
};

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
                                               {"guestPicturesPerHour", 1'000'000'000},
                                               {"accountsPerHour", accountsPerHour},
                                               {"bodySeconds", 10}}) {
    m_port = portOf(m_backend.deployment().backend.url);
    m_scene.applicationId = m_backend.deployment().backend.applicationId;
    m_scene.restKey = m_backend.deployment().backend.restKey;
    m_scene.identityKey = m_backend.deployment().identity.apiKey;
    m_scene.picture = LocalBackend::picture(8);
    meetPlayers();
    plantCanaries();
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
    for (const HostilePlayer& player : m_scene.players)
        m_accounts.insert(player.localId);
    m_accountsLeft = accountsPerHour - 2 * playerCount;
    const Json challenge = m_backend.callAs(m_scene.players[0].session, "getChallengeSong", {});
    m_scene.challengeStart = challenge.value("startedTime", std::int64_t(0));
}

void Hostile::plantCanaries() {
    operatorDatabase("PUT", "ShareSong/shared1", R"({"title":"Tune","likeCount":0,"playCount":0})");
    for (int owner = 0; owner < playerCount; ++owner) {
        const HostilePlayer& player = m_scene.players[std::size_t(owner)];
        const std::string mark = player.name + std::to_string(m_chance.integer(100'000, 999'999));
        const auto databaseCanary = [&](const std::string& what, const std::string& path,
                                        const json& value) {
            const std::string text = value.dump();
            // In the order of its keys, as the expected value is.
            const auto read = [this, path] {
                return json::parse(operatorDatabase("GET", path), nullptr, false).dump();
            };
            m_canaries.push_back({owner, what, read, text,
                                  [this, path, text] { operatorDatabase("PUT", path, text); }});
        };
        databaseCanary("profile", "Users/" + player.localId,
                       {{"uid", player.localId},
                        {"displayName", player.name},
                        {"email", "address-" + mark + "@example.org"},
                        {"exp", 10}});
        databaseCanary("private node", "_users/" + player.localId,
                       {{"secret", "private-" + mark + "-node"}});
        databaseCanary("best score", "Records/canary_song/" + player.localId,
                       {{"songId", "canary_song"}, {"scoreViolin", 77}});
        databaseCanary("id reference", "IdReference/" + player.facebookId, player.localId);
        const std::string user = "users/" + player.uid;
        const std::string displayName = "Canary " + mark;
        const auto parseUser = [this, user](std::vector<std::string> fields) {
            const auto row = json::parse(operatorParse("GET", user), nullptr, false);
            std::string text;
            for (const std::string& field : fields)
                text += (row.is_object() ? row.value(field, "") : "gone") + "/";
            return text;
        };
        m_canaries.push_back(
            {owner, "Parse user", [parseUser] { return parseUser({"displayName"}); },
             displayName + "/",
             [this, user, displayName] {
                 operatorParse("PUT", user, json{{"displayName", displayName}}.dump());
             }});
        const json tie{{"username", player.username}, {"facebookId", player.facebookId}};
        m_canaries.push_back({owner, "sign-in of the Parse user",
                              [parseUser] {
                                  return parseUser({"username", "facebookId"});
                              },
                              player.username + "/" + player.facebookId + "/",
                              [this, user, tie] { operatorParse("PUT", user, tie.dump()); },
                              false});
        const std::string picture = "SharedPictures/" + player.uid + "/canary.png";
        m_canaries.push_back(
            {owner, "stored picture",
             [this, picture] {
                 Wire wire(m_port);
                 return wire.exchange(requestHead("GET", "/storage/" + picture, ""), 10s).body;
             },
             m_scene.picture,
             [this, picture, session = player.session] {
                 m_backend.upload(session, picture, m_scene.picture);
             }});
    }
    for (const Canary& canary : m_canaries)
        canary.plant();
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
    while (m_step < requestCount && !m_report.hasBackendEnded) {
        ++m_step;
        step();
    }
    m_report.requests = m_step;
    return m_report;
}

Attempt Hostile::nextAttempt() {
    const std::vector<Route>& routes = appRoutes();
    std::vector<double> weights;
    for (const Route& route : routes)
        weights.push_back(route.weight);
    const Route& route = routes[m_chance.weighted(weights)];
    // Mostly a player, now and then nobody or somebody with made-up tokens; naming mostly
    // themselves, else another player.
    const int bearer = std::vector{0, 1, 0, 1, 0, 1, -1, -2}[m_chance.index(8)];
    int named = bearer < 0 ? m_chance.integer(0, playerCount - 1) : bearer;
    if (m_chance.oneIn(3))
        named = (std::max(bearer, 0) + m_chance.integer(1, playerCount - 1)) % playerCount;
    m_scene.now =
        date +
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_started).count();
    Attempt attempt = attemptOf(route, m_scene, bearer, named);

    std::vector<double> mutationWeights;
    for (const Mutation& mutation : mutations())
        mutationWeights.push_back(mutation.weight);
    const int count = int(m_chance.weighted({1, 3, 2, 1}));
    for (int applied = 0, tries = 0; applied < count && tries < 10; ++tries)
        applied +=
            mutations()[m_chance.weighted(mutationWeights)].apply(m_chance, attempt, m_scene);
    return attempt;
}

void Hostile::fail(const std::string& check, const std::string& what) {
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

void Hostile::step() {
    m_attempt = nextAttempt();
    const bool isNewWire = !m_wire || !m_wire->isOpen() || m_chance.oneIn(2);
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
    const bool mayBeLost = m_hasWireSaidClose;
    const std::string before = m_lastOnWire;
    const Answer answer = m_wire->exchange(m_attempt.bytes(), patience, m_attempt.method == "HEAD");
    watching.stop();
    m_hasWireSaidClose = answer.saysClose();
    m_lastOnWire = m_attempt.route + " => " + statusOf(answer);
    if (stepEnded)
        stepEnded("    => " + statusOf(answer));

    checkAnswer(answer, mayBeLost, before);
    checkDatabaseBounds(answer);
    checkNewAccounts(answer);
    if (watching.longest > longestWait) {
        fail("an unrelated request waited",
             std::to_string(
                 std::chrono::duration_cast<std::chrono::milliseconds>(watching.longest).count()) +
                 " ms, while this took " +
                 std::to_string(
                     std::chrono::duration_cast<std::chrono::milliseconds>(answer.took).count()) +
                 " ms");
    }
    if (!watching.problem.empty())
        fail("an unrelated request was not answered", watching.problem);
    if (!isAnswering()) {
        fail("the backend no longer answers", "after " + statusOf(answer));
        m_report.hasBackendEnded = true;
        return;
    }
    checkSecrets(answer);
    checkCanaries();
}

void Hostile::checkAnswer(const Answer& answer, bool mayBeLost, const std::string& before) {
    if (answer.status >= 500)
        fail("answered " + std::to_string(answer.status), statusOf(answer));
    else if (answer.status == 0 && answer.isTimedOut)
        fail("no answer", "none within " + std::to_string(patience.count()) + " s");
    else if (answer.status == 0 && !mayBeLost)
        fail("no answer", before.empty() ? "the connection closed without one"
                                         : "the connection closed without one, after " + before +
                                               " said keep-alive");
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

void Hostile::checkNewAccounts(const Answer& answer) {
    // A Parse account is new when it is created; one of the identity service when it has an id
    // that the run has not seen.
    const auto reply = json::parse(answer.body, nullptr, false);
    bool isNew = false;
    if (m_attempt.path.find("/parse/") != std::string::npos)
        isNew = answer.status == 201 && answer.body.find("sessionToken") != std::string::npos;
    else if (m_attempt.path.find("relyingparty/") != std::string::npos && reply.is_object())
        isNew = m_accounts.insert(reply.value("localId", "")).second && reply.contains("localId");
    if (isNew && m_accountsLeft-- <= 0) {
        const int made = accountsPerHour - m_accountsLeft;
        fail("made an account past the limit of its address",
             "account " + std::to_string(made) + " of the address within the hour, of at most " +
                 std::to_string(accountsPerHour) + ": " + statusOf(answer));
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
        const HostilePlayer& player = m_scene.players[std::size_t(owner)];
        std::vector<std::pair<std::string, std::string>> secrets = {
            {"session", player.session},
            {"id token", player.idToken},
            {"refresh token", player.refreshToken},
            {"Facebook token", player.facebookToken}};
        for (const Canary& canary : m_canaries) {
            if (canary.owner == owner && canary.what == "private node")
                secrets.emplace_back(canary.what, json::parse(canary.expected).value("secret", ""));
            if (canary.owner == owner && canary.what == "profile")
                secrets.emplace_back("address", json::parse(canary.expected).value("email", ""));
        }
        for (const auto& [what, secret] : secrets) {
            if (!secret.empty() && answer.body.find(secret) != std::string::npos)
                fail("read what is another's", "the answer holds the " + what + " of player " +
                                                   std::to_string(owner) + ": " + statusOf(answer));
        }
    }
}

void Hostile::checkCanaries() {
    for (const Canary& canary : m_canaries) {
        const std::string now = canary.read();
        if (now == canary.expected)
            continue;
        if (!canary.isOwners)
            fail("changed what ties an account to its sign-in",
                 "the " + canary.what + " of player " + std::to_string(canary.owner) + " is now " +
                     shortened(now, 200));
        else if (canary.owner != m_attempt.bearer)
            fail("changed what is another's", "the " + canary.what + " of player " +
                                                  std::to_string(canary.owner) + " is now " +
                                                  shortened(now, 200));
        canary.plant();
    }
}

} // namespace virelle::test
