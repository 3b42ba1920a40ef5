#pragma once

#include "drive/EventLog.h"
#include "engine/base/Signal.h"

#include <map>
#include <stdexcept>

namespace virelle::test {

class Player;

/// Holds the app to the promises that are true whatever a player does. A broken one is thrown.
class Watchdog {
public:
    struct BrokenPromise : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit Watchdog(Player& player) : m_player(player) {}

    /// Reads the log: no "App Error", and neither experience nor a best score has gone down while
    /// the player stayed the same, not even across a restart.
    void check();
    /// With every finger lifted: the notes that sound now end, and the activity indicator goes.
    void expectCalm();
    /// The app has gone, and its sound with it.
    void forgetNotes() { m_sounding.clear(); }

    /// The app sent the player to a web page.
    Signal<const std::string&> urlOpened;

private:
    struct Progress {
        std::optional<std::string> player;
        /// Experience, and each best score, under a name for the report.
        std::map<std::string, int> figures;
    };

    void hear(const LogEvent& event);
    void checkProgress();
    Progress currentProgress() const;
    bool waitUntil(const std::function<bool()>& condition, Milliseconds limit);

    Player& m_player;
    /// When each note began, by channel and key.
    std::map<std::pair<int, int>, Milliseconds> m_sounding;
    Progress m_progress;
};

} // namespace virelle::test
