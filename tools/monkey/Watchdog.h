#pragma once

#include "drive/EventLog.h"
#include "engine/base/Signal.h"
#include "engine/input/TouchEvent.h"

#include <map>
#include <set>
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
    /// Passes a finger of the monkey's to the app. The notes that it starts have to end soon after
    /// the last of the monkey's fingers has lifted.
    void touch(TouchPhase phase, TouchId finger, Point position);
    /// The app has gone, and its sound and the fingers on it with it.
    void forgetNotes();

    /// The app sent the player to a web page.
    Signal<const std::string&> urlOpened;

private:
    struct Progress {
        std::optional<std::string> player;
        /// Experience, and each best score, under a name for the report.
        std::map<std::string, int> figures;
    };

    /// A note that a finger of the monkey's started, and since when no finger has been down.
    struct FingerNote {
        TouchId finger;
        Milliseconds mayRingFor;
        std::optional<Milliseconds> dueSince;
    };

    void hearLog();
    void hear(const LogEvent& event);
    void endNote(std::pair<int, int> note, Milliseconds at);
    void checkFingerNotes() const;
    std::string describeFingerNote(std::pair<int, int> note) const;
    void checkProgress();
    Progress currentProgress() const;
    bool waitUntil(const std::function<bool()>& condition, Milliseconds limit);

    Player& m_player;
    /// When each note began, by channel and key.
    std::map<std::pair<int, int>, Milliseconds> m_sounding;
    /// Those of them that a finger started, by channel and key.
    std::map<std::pair<int, int>, FingerNote> m_fingerNotes;
    std::set<TouchId> m_fingersDown;
    Progress m_progress;
};

} // namespace virelle::test
