#pragma once

#include "monkey/Chance.h"
#include "monkey/Hands.h"
#include "monkey/Watchdog.h"
#include "support/FakeGameNetwork.h"
#include "support/Player.h"

#include <set>

namespace virelle::test {

class FlakyBackend;

/// Plays the whole app at random, over many launches on the same documents, while a Watchdog looks
/// on. The seed decides everything: odd ones play on the phone and even ones on the tablet, and of
/// every four, two are offline and two have a backend that fails at random.
///
/// In the developer harness, the seeds take its scenes in turn for their first launch, and every
/// later launch runs any launcher of the harness.
class Monkey {
public:
    struct Start {
        /// Every launch starts the developer harness in place of the app's own start.
        bool isHarness = false;
        /// The launcher that every launch of the harness runs; empty: chosen as above.
        std::string launcher;
    };

    struct Report {
        /// Touch, key, text and system events.
        std::int64_t events = 0;
        std::int64_t steps = 0;
        /// The scenes and popups that were open at some time.
        std::set<std::string> reached;
        /// What went wrong, at which seed and step.
        std::optional<std::string> failure;
    };

    explicit Monkey(std::uint64_t seed);
    Monkey(std::uint64_t seed, Start start);
    ~Monkey();

    /// Before each step, with its seed, number, place and kind.
    Signal<const std::string&> stepBegins;
    /// After it, with what it touched.
    Signal<const std::string&> stepEnded;

    /// Plays until the app has had that many events, or has failed.
    Report run(std::int64_t eventCount);
    /// As the run has left it.
    Player& player() { return m_player; }

private:
    struct Move {
        std::string name;
        double weight;
        Action make;
    };

    std::vector<Move> moves();
    void step(const std::string& name, const Action& make);
    void launch();
    void startElsewhere(Player::Launch& launch);
    std::string chooseLauncher(bool isFirst);
    void configure(AppOptions& options);
    /// Where a developer closes the app and starts it again: the harness's own scene, or a screen
    /// that it opened with no way back.
    bool isAtHarnessEnd() const;
    void fillStorage();
    void calmDown();
    void findWayOut();
    void stayAndOpenMenu();
    void notePlaces();
    std::int64_t eventsSoFar() const;

    std::uint64_t m_seed;
    Start m_start;
    Chance m_chance;
    std::unique_ptr<FlakyBackend> m_backend;
    Player m_player;
    Watchdog m_watchdog{m_player};
    Hands m_hands{m_player, m_chance, m_watchdog};
    /// The harness's copy of the language files, which its tools rewrite, and the launcher that
    /// the next launch runs.
    TemporaryFolder m_languages;
    std::string m_launcher;
    FakeGameNetwork m_gameNetwork;
    Scope m_listening;
    bool m_hasLaunched = false;
    std::string m_step;
    Report m_report;
};

} // namespace virelle::test
