#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Signal.h"
#include "screens/shell/notices/PopupBookkeeping.h"

#include <deque>

namespace virelle {

class Core;
class Online;
class SceneHooks;
class Sound;
class Ui;
struct VersionEntry;

/// Holds the popups that wait for a calm moment, and shows them one at a time: shortly after a main
/// scene was entered, with no other popup open, once the player is past the tutorial. It queues the
/// update notice and the daily challenge's invitation by itself.
///
///     queuePopup.insert([&services] { stage().add<NewSongUnlock>(services).show(); });
class QueuePopup : public Owner {
public:
    /// Names an entry of the queue.
    using Ticket = int;

    QueuePopup(Core& core, Sound& sound, Ui& ui, Online& online);

    /// It is the turn of today's invitation. The listener shows it, and calls `onHidePopup` when
    /// the player has put it aside.
    Signal<> showInvitation;

    /// Starts to follow the scenes and the app's returns to the foreground, and runs the checks.
    void init(SceneHooks& hooks);
    /// Asks the backend, when that is due, for new versions and for the daily song.
    void initPopupFunction();

    /// The action shows one popup. It may outlive the scene that queued it.
    Ticket insert(Action showOne);
    /// Does nothing when that entry has had its turn.
    void remove(Ticket ticket);
    void removeFirst();
    bool isEmpty() const { return m_queue.empty(); }

    /// Shows the first in the queue, unless a popup is open.
    void showPopup();
    /// A queued popup was dismissed, so the next may come.
    void onHidePopup() { showPopup(); }

private:
    struct Entry {
        Ticket ticket = 0;
        Action showOne;
    };

    void onScreenShown(const std::string& sceneName);
    void logEventEnterScene(const std::string& sceneName) const;
    void checkNewVersions();
    void showUpdateNotice(const std::vector<VersionEntry>& versions);
    void checkDailySong();
    int today() const;

    Core& m_core;
    Sound& m_sound;
    Ui& m_ui;
    Online& m_online;
    PopupBookkeeping m_bookkeeping;
    std::deque<Entry> m_queue;
    Ticket m_lastTicket = 0;
};

} // namespace virelle
