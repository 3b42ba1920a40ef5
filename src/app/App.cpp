/*
 * Builds one run of the app as a stack of members in Layers, joins the runtime's signals to
 * handlers, and routes events to the layers. The constructor connects errors, system events,
 * resizes, keys and preview fetches first and defines the scenes last; start() then dispatches
 * either the loading scene or the harness. Later layers are built from earlier ones, so the member
 * order in Layers decides both construction and teardown. The destructor announces the exit and
 * clears the runtime while the layers still exist.
 */
#include "app/App.h"

#include "app/SceneTable.h"
#include "core/Core.h"
#include "core/Device.h"
#include "core/ErrorGuard.h"
#include "core/files/FileCopier.h"
#include "core/settings/ApplicationSettings.h"
#include "core/songs/CachedLists.h"
#include "engine/Runtime.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/SceneAdapter.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/AnalyticsClient.h"
#include "screens/Services.h"
#include "screens/community/challenge/DailyChallengeBridge.h"
#include "screens/community/portal/SharePortalBridge.h"
#include "screens/harness/Harness.h"
#include "screens/shell/QueuePopup.h"
#include "screens/shell/RateReminder.h"
#include "screens/shell/SceneHooks.h"
#include "screens/shell/settings/SoundFontDownload.h"
#include "screens/shell/settings/SoundFontSwitch.h"
#include "screens/songbook/model/SongList2.h"
#include "sound/SongPreview.h"
#include "sound/Sound.h"
#include "ui/Ui.h"

namespace virelle {

/// In the order of their needs, which is also the reverse of their ends.
struct App::Layers {
    // The runtime reads the screen size and the resources folder out of options before platform is
    // moved from. Plugins comes after that move and is given the member platform, already filled,
    // not the emptied one in options.
    explicit Layers(AppOptions options)
        : runtime({.contentSize = {options.platform.system.screen.width,
                                   options.platform.system.screen.height},
                   .resources = options.platform.folders.resources}),
          harnessOptions(std::move(options.harness)), platform(std::move(options.platform)),
          plugins(platform, std::move(options.credentials), std::move(options.notification)) {}

    Runtime runtime;
    std::optional<HarnessOptions> harnessOptions;
    Platform platform;
    Plugins plugins;
    Core core{platform, plugins};
    Sound sound{core};
    Ui ui{core};
    Online online{core, ui};
    SceneHooks sceneHooks;
    // userExp asks the online user at each call, so it gives the experience of that moment.
    // isTablet is read once, here, after core has built its Device.
    SongList2 songList{{.catalogue = core.songData,
                        .settings = core.settings,
                        .topHitList = core.cachedLists.topHitList,
                        .userExp = [this] { return online.user.getExp(); },
                        .isTablet = device().isTablet}};
    QueuePopup queuePopup{core, sound, ui, online};
    DailyChallengeBridge dailyChallengeBridge{core, online, queuePopup};
    RateReminder rateReminder{core, ui};
    SoundFontSwitch soundFontSwitch{core, sound, ui};
    SoundFontDownload soundFontDownload{core, ui, online.downloadManager};
    SharePortalBridge sharePortalBridge{core, online};
    Services services{platform,
                      plugins,
                      core,
                      sound,
                      ui,
                      online,
                      sceneHooks,
                      songList,
                      queuePopup,
                      rateReminder,
                      soundFontSwitch,
                      soundFontDownload,
                      sharePortalBridge};
    /// Only for a developer who asked for it.
    std::unique_ptr<Harness> harness;
};

App::App(AppOptions options) : m_layers(std::make_unique<Layers>(std::move(options))) {
    runtime().uncaughtError.connect(*this, [this](const std::string& text) { reportError(text); });
    runtime().system.connect(*this, [this](SystemEvent event) { onSystemEvent(event); });
    runtime().resize.connect(*this, [](Size size) {
        device().obtainScreenSize({.contentWidth = size.width, .contentHeight = size.height});
    });
    keyboard().key.connect(*this, [this](const KeyEvent& event) { return onKey(event); });
    // Sound is built from core alone, before online exists, so the preview can only announce which
    // file it lacks. The App passes that request on to storage, with the preview's own onFetched
    // as the callback.
    m_layers->sound.songPreview.fetchNeeded.connect(*this, [this](const SongFetch& fetch) {
        m_layers->online.firebase.getURLFromStoragePath(fetch.storagePath, fetch.localName, *this,
                                                        fetch.onFetched);
    });
    // The scene factories keep a reference to these services, which live in m_layers.
    defineScenes(services());
}

App::~App() {
    // This body runs before m_layers is destroyed, so onSystemEvent still finds its plugins and
    // services when the exit event reaches it.
    runtime().feedSystemEvent(SystemEvent::ApplicationExit);
    runtime().clear();
}

void App::start() {
    m_layers->core.fileCopier.removeInterruptedCopies();
    if (m_layers->harnessOptions) {
        // The harness is the last member of Layers, so it is destroyed before the services it was
        // built from.
        m_layers->harness = std::make_unique<Harness>(services(), *m_layers->harnessOptions);
        runtime().dispatch([this] { m_layers->harness->start(); });
        return;
    }
    runtime().dispatch([] { scenes().openScene("LoadingScene"); });
}

Services& App::services() const {
    return m_layers->services;
}

void App::onSystemEvent(SystemEvent event) {
    m_layers->core.fileCopier.onSystemEvent(event);
    Plugins& plugins = m_layers->plugins;
    // A session ends at a suspend. Any other event except a resume ends it only while the runtime
    // is not suspended, so an exit from the foreground logs the end, but an exit in the suspended
    // state does not log it twice.
    if (event == SystemEvent::ApplicationResume) {
        plugins.analyticsClient.logSessionStart();
        m_layers->online.firebase.logEventAppOpen();
    } else if (event == SystemEvent::ApplicationSuspend || !runtime().isSuspended()) {
        plugins.analyticsClient.logSessionEnd();
    }
}

/// The back key goes to the popup in front, else to the overlay or else the scene.
bool App::onKey(const KeyEvent& event) {
    if (event.key != Key::Back)
        return false;
    // A key press is consumed without effect, because the test for Down comes before
    // handleBackKey; popups and scenes act in another phase. The popup code gets null when there
    // is no overlay.
    const Scene* overlay = scenes().overlay();
    if (event.phase == KeyPhase::Down ||
        m_layers->ui.showPopup.handleBackKey(overlay ? &overlay->view() : nullptr))
        return true;
    // A scene that is still sliding in would go on to open its tutorial over its own answer.
    if (scenes().isChanging() && !scenes().overlay())
        return true;
    // With no scene at all, or with lockBack set, the key counts as handled and nothing happens.
    // Otherwise the scene's own answer is returned.
    Scene* scene = scenes().overlay() ? scenes().overlay() : scenes().currentScene();
    return !scene || scene->lockBack || scene->onKeyEvent();
}

void App::reportError(const std::string& text) {
    m_layers->platform.log.warning("error in " + scenes().currentSceneName() + ": " + text);
    m_layers->core.guard.report("Runtime", scenes().currentSceneName(), text);
}

} // namespace virelle
