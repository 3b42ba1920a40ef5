#pragma once

#include "hostile/Requests.h"
#include "support/LocalBackend.h"
#include "support/Wire.h"

#include <functional>
#include <memory>
#include <set>

namespace virelle::test {

/// Sends the backend the app's requests, changed as an attacker would change them, one after
/// another, and checks after each what must hold whatever a client sends:
///
/// - the process still answers;
/// - nothing answers 500, and every request gets an answer, also the next on a connection that
///   was to be kept open;
/// - no address makes more accounts than its limit lets it;
/// - the realtime database takes nothing past its bounds, whatever the body's form;
/// - no player reads or changes what is another's: each player's canaries (private and public
///   data in every service) are checked through the operator, and no answer to one player holds
///   another's private data or tokens;
/// - an unrelated request of another player, sent again and again while the hostile one is in
///   flight, never waits long.
///
/// The seed decides every request, so a failure is replayed by running its seed again.
class Hostile {
public:
    struct Failure {
        std::int64_t seed;
        std::int64_t step;
        /// Which promise broke: "answered 500", "no answer", "read another's"...
        std::string check;
        std::string route;
        std::string request;
        /// What happened instead.
        std::string what;

        std::string describe() const;
    };

    struct Report {
        std::int64_t requests = 0;
        std::vector<Failure> failures;
        /// The backend stopped answering, and the seed with it.
        bool hasBackendEnded = false;
    };

    explicit Hostile(std::uint64_t seed);
    ~Hostile();

    /// Before each request, with its seed, step and description.
    std::function<void(const std::string&)> stepBegins;
    /// After it, with its answer.
    std::function<void(const std::string&)> stepEnded;
    /// With each failure as it is found.
    std::function<void(const Failure&)> failed;

    /// Sends that many requests, or fewer when the backend stops answering.
    Report run(std::int64_t requestCount);

private:
    struct Canary;
    struct Bystander;

    void meetPlayers();
    void plantCanaries();
    Attempt nextAttempt();
    void step();
    void fail(const std::string& check, const std::string& what);
    Answer send(const std::string& bytes,
                std::chrono::milliseconds patience = std::chrono::seconds(10));
    /// The operator's read or write, as JSON text.
    std::string operatorDatabase(const std::string& method, const std::string& path,
                                 const std::string& body = "");
    std::string operatorParse(const std::string& method, const std::string& path,
                              const std::string& body = "");
    bool isAnswering();
    void checkAnswer(const Answer& answer, bool mayBeLost, const std::string& before);
    /// The realtime database's bounds hold for what it took.
    void checkDatabaseBounds(const Answer& answer);
    void checkSecrets(const Answer& answer);
    /// Every way to make an account counts against the limit of an address.
    void checkNewAccounts(const Answer& answer);
    void checkCanaries();

    std::uint64_t m_seed;
    Chance m_chance;
    LocalBackend m_backend;
    int m_port = 0;
    Scene m_scene;
    std::vector<Canary> m_canaries;
    /// The connection that the next request may go on, and whether its last answer said to close.
    std::unique_ptr<Wire> m_wire;
    bool m_hasWireSaidClose = false;
    /// The last request on that connection and its answer.
    std::string m_lastOnWire;
    std::int64_t m_step = 0;
    /// The accounts of the identity service that the run knows, and how many more the limit lets
    /// the address make.
    std::set<std::string> m_accounts;
    int m_accountsLeft = 0;
    Attempt m_attempt;
    std::chrono::steady_clock::time_point m_started;
    Report m_report;
};

} // namespace virelle::test
