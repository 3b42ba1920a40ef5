/*
 * Runs queued popup actions in the order they were inserted, one at a time. The update and daily
 * song checks, made at start and on each resume, ask the backend and insert an entry only when its
 * answer calls for one. Entering a main scene starts a short timer that takes the first entry.
 * From then on the chain depends on the popup shown: its closing must reach `onHidePopup`, or the
 * next entry waits for another scene to be entered.
 */
#include "screens/shell/QueuePopup.h"

#include "core/Core.h"
#include "core/RuntimeState.h"
#include "core/SceneNames.h"
#include "core/Utilities.h"
#include "core/settings/ApplicationSettings.h"
#include "core/songs/DailySong.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/shell/SceneHooks.h"
#include "screens/shell/notices/CheckUpdatePopup.h"
#include "sound/Sound.h"
#include "ui/Ui.h"

namespace virelle {

namespace {

/// Lets a scene open a popup of its own first, or lock the back key to keep the queue away.
constexpr Milliseconds entryDelay = 200ms;

bool isMainScene(const std::string& name) {
    using namespace sceneNames;
    return name == selectMode || name == playFun || name == playWithNotes ||
           name == playWithNotesTablet;
}

} // namespace

QueuePopup::QueuePopup(Core& core, Sound& sound, Ui& ui, Online& online)
    : m_core(core), m_sound(sound), m_ui(ui), m_online(online),
      m_bookkeeping(core.store, core.platform.calendar) {}

void QueuePopup::init(SceneHooks& hooks) {
    hooks.screenShown.connect(*this, [this](const std::string& name) { onScreenShown(name); });
    runtime().system.connect(*this, [this](SystemEvent event) {
        if (event == SystemEvent::ApplicationResume)
            initPopupFunction();
    });
    initPopupFunction();
}

void QueuePopup::initPopupFunction() {
    // Loaded ahead of the checks, because the first of them decides from this record whether it is
    // due.
    m_bookkeeping.load();
    checkNewVersions();
    checkDailySong();
}

QueuePopup::Ticket QueuePopup::insert(Action showOne) {
    // The counter rises before use, so tickets start at 1. Nothing is shown here, even when no
    // popup is open.
    m_queue.push_back({++m_lastTicket, std::move(showOne)});
    return m_lastTicket;
}

void QueuePopup::remove(Ticket ticket) {
    std::erase_if(m_queue, [ticket](const Entry& entry) { return entry.ticket == ticket; });
}

void QueuePopup::removeFirst() {
    if (!m_queue.empty())
        m_queue.pop_front();
}

void QueuePopup::showPopup() {
    if (!m_ui.showPopup.isEmpty() || m_queue.empty())
        return;
    // The entry leaves the queue before its action runs. The daily song's action may call
    // `showPopup` again, and would otherwise find itself still in front.
    const Action showOne = std::move(m_queue.front().showOne);
    removeFirst();
    showOne();
    m_bookkeeping.save();
}

void QueuePopup::onScreenShown(const std::string& sceneName) {
    // Keeps what follows the last dot: "a.b.Menu" gives "Menu". Without a dot, `npos + 1` wraps to
    // 0 and the whole name is logged.
    logEventEnterScene(sceneName.substr(sceneName.rfind('.') + 1));
    Scene* scene = scenes().findScene(sceneName);
    if (!scene)
        return;
    scene->lockBack = false;
    // Despite its name, the flag is true once the first start has been dealt with, so a new player
    // gets no popups.
    if (!isMainScene(sceneName) || !m_core.settings.runAppFirstTime)
        return;
    timers().after(entryDelay, *scene, [this, scene] {
        // Looked at again after the delay, since the player may have moved on or an overlay may
        // have opened meanwhile.
        const bool isStillInFront = scenes().currentScene() == scene && !scenes().overlay();
        if (isStillInFront && !scene->lockBack)
            showPopup();
    });
}

void QueuePopup::logEventEnterScene(const std::string& sceneName) const {
    m_core.plugins.crashReporter.logEvent("EnterScene", {{"SceneName", sceneName}});
    m_online.firebase.logEventSelectContent("scene", sceneName);
}

void QueuePopup::checkNewVersions() {
    const auto isDue = [this] {
        return m_bookkeeping.isOutOfPopupBlockTime(PopupBookkeeping::checkUpdate);
    };
    if (!isDue())
        return;
    m_online.parseCloud.checkNewVersions(*this, [this, isDue](const auto& versions) {
        // An early resume asks a second time, and only the first answer counts.
        if (versions && !versions->empty() && isDue())
            insert([this, versions] { showUpdateNotice(*versions); });
        // Comes after the test above, which a record made earlier would turn false. An empty or
        // failed answer is recorded too.
        m_bookkeeping.recordUpdateCheck();
    });
}

void QueuePopup::showUpdateNotice(const std::vector<VersionEntry>& versions) {
    auto& notice = stage().add<CheckUpdatePopup>(m_ui, m_core.guard, m_sound.synth, m_bookkeeping);
    notice.onHidePopup.connect(*this, [this] { onHidePopup(); });
    notice.showVersions(versions);
}

void QueuePopup::checkDailySong() {
    ApplicationSettings& settings = m_core.settings;
    if (settings.dayShowPopupDailySong == today())
        return;
    m_online.parseCloud.getChallengeSong(*this, [this, &settings] {
        // Two requests can be under way at once. With 41 stored on day 42, the first answer swaps
        // in 42, reads 41 and goes on; the second reads 42 and stops.
        if (std::exchange(settings.dayShowPopupDailySong, today()) == today())
            return;
        settings.saveSettings();
        if (!m_core.dailySong.getDailySong())
            return;
        insert([this] {
            // Decided when the entry's turn comes, not when it is queued. If the challenge scene
            // was shown today, the turn passes straight to the next entry.
            if (m_core.state.showChallengeScene != today())
                showInvitation.emit();
            else
                showPopup();
        });
    });
}

int QueuePopup::today() const {
    return getDayOfYear(m_core.platform.calendar);
}

} // namespace virelle
