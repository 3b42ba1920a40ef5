#pragma once

#include "hostile/Inventory.h"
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
/// - the door in front of Parse and the identity service lets the app's own requests through;
/// - the realtime database takes nothing past its bounds, whatever the body's form, and no route
///   takes a body past its bound or an address that is no plain path;
/// - nobody changes what is another's: everything that the backend keeps (every row of every
///   table, every stored file) is read through the operator after each step, and only what
///   belongs to whoever bore the step's request may differ, the shared counts moving only as far
///   as the request may move them; what ties an account to its sign-in changes for nobody;
/// - what a write that was taken stored is what it sent;
/// - what the backend states holds: a like count is its marks, a player's holding is their
///   bytes, no address makes more accounts or guest pictures than its limits let it, counted
///   afresh when the server process starts again, as the run makes it now and then;
/// - no answer to one player holds another's private data or tokens;
/// - an unrelated request of another player, sent again and again while the hostile one (or a
///   burst of it) is in flight, never waits long.
///
/// The seed decides every request, so a failure is replayed by running its seed again; every
/// family of change comes up in every run of a few hundred requests.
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
    struct Bystander;

    void meetPlayers();
    void plantPlayersData();
    Attempt nextAttempt();
    Attempt attemptOfFamily(std::size_t family);
    void step();
    /// The attempt's answers: one for each of its burst, none when its client hangs up.
    std::vector<Answer> sendAttempt();
    void fail(const std::string& check, const std::string& what);
    Answer send(const std::string& bytes,
                std::chrono::milliseconds patience = std::chrono::seconds(10));
    /// The operator's read or write, as JSON text.
    std::string operatorDatabase(const std::string& method, const std::string& path,
                                 const std::string& body = "");
    std::string operatorParse(const std::string& method, const std::string& path,
                              const std::string& body = "");
    bool isAnswering();
    /// What the backend keeps once a request whose client left has had its effect.
    Inventory settledInventory();
    /// Ends the server process as a crash would, and sees it back with the same keys and data.
    void restartServer();
    void checkAnswer(const Answer& answer, bool mayBeLost, const std::string& before);
    /// What the answer of a request that is not the app's, or not as the app sends it, may be.
    void checkRefusals(const Answer& answer);
    /// The realtime database's bounds hold for what it took.
    void checkDatabaseBounds(const Answer& answer);
    void checkSecrets(const Answer& answer);
    /// Only what belongs to the step's bearers, or to accounts that it made, changed.
    void checkChanges(const Inventory& before, const Inventory& after);
    /// What the README states of the counts and the holdings.
    void checkInvariants(const Inventory& after);
    /// What each write that answered 2xx stored is what it sent.
    void checkReadBack(const std::vector<Answer>& answers, const Inventory& after);
    /// Accounts and guest pictures in the inventory, for the limits.
    std::pair<std::int64_t, std::int64_t> countsOf(const Inventory& inventory) const;

    std::uint64_t m_seed;
    Chance m_chance;
    LocalBackend m_backend;
    int m_port = 0;
    Scene m_scene;
    /// The players and newcomers, as the inventory's owners name them.
    std::vector<Person> m_people;
    /// Each player's texts that nobody else may read.
    std::vector<std::vector<std::pair<std::string, std::string>>> m_secrets;
    /// All that the backend kept after the last step.
    Inventory m_inventory;
    /// What the last step left of the invariants broken.
    std::set<std::string> m_brokenInvariants;
    /// Accounts and guest pictures when the limits' counts last started afresh.
    std::pair<std::int64_t, std::int64_t> m_countsAtStart{0, 0};
    /// The connection that the next request may go on, and whether its last answer said to close.
    std::unique_ptr<Wire> m_wire;
    bool m_hasWireSaidClose = false;
    /// The last request on that connection and its answer.
    std::string m_lastOnWire;
    /// When that connection last had an answer: the server lets one that idles for long go.
    std::chrono::steady_clock::time_point m_wireAnsweredAt;
    std::int64_t m_step = 0;
    /// The server process ends at these steps.
    std::int64_t m_firstRestart = 0;
    Attempt m_attempt;
    std::chrono::steady_clock::time_point m_started;
    Report m_report;
};

} // namespace virelle::test
