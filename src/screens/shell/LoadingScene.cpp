/*
 * Runs the start-up as a chain of callbacks, from the settings to the first scene the player can
 * use. Creation sets up the push handler and loads the settings; entry loads the atlases one timer
 * at a time, then the hall picture, the sound engine and the sound font, each step started by the
 * one before. Outside a simulator, a sound engine or font that fails leads to a dialog that exits
 * the app. Success leads to m_openFirstScene, by way of the language page if no language has been
 * chosen yet.
 */
#include "screens/shell/LoadingScene.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/RuntimeState.h"
#include "core/SceneManager.h"
#include "core/language/Localizer.h"
#include "core/score/MaxScores.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/country/RegionHelper.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/AnalyticsClient.h"
#include "plugins/push/PushNotifications.h"
#include "screens/Services.h"
#include "screens/instrument/ViolinStage.h"
#include "screens/shell/OpeningNotification.h"
#include "screens/shell/PopupLanguageFirstLaunch.h"
#include "screens/shell/QueuePopup.h"
#include "screens/shell/SceneHooks.h"
#include "screens/shell/Splash.h"
#include "sound/Sound.h"
#include "sound/SoundManager.h"
#include "sound/ZBFluidSynth.h"
#include "ui/Ui.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

/// Lets the spinner turn between two atlases.
constexpr Milliseconds atlasPause = 10ms;
constexpr Milliseconds shortestSplash = 1500ms;
constexpr int lastApiLevelWithoutEffects = 10;

} // namespace

LoadingScene::LoadingScene(Services& services, Action openFirstScene)
    : m_services(services), m_openFirstScene(std::move(openFirstScene)) {
    // An empty action counts as none given, so m_openFirstScene can be called later without a
    // check.
    if (!m_openFirstScene)
        m_openFirstScene = [&services] { services.core.sceneManager.goToLastModeOnStart(); };
}

// The push handler is set up first, so that a payload delivered meanwhile is already in
// m_notification when loadSettings looks for it.
void LoadingScene::sceneCreated(const SceneEvent&) {
    initNotification();
    initAnalytics();
    m_splash = view().add<Splash>();
    loadSettings();
}

void LoadingScene::sceneEntered(const SceneEvent&) {
    // gotoGamePlay measures the splash's time on screen from here.
    m_sceneEnteredTime = now();
    m_splash->startSpinner();
    loadTextures(0);
}

void LoadingScene::sceneWillExit(const SceneEvent&) {
    m_splash->stopSpinner();
    const Size size = runtime().contentSize();
    device().obtainScreenSize({.contentWidth = size.width, .contentHeight = size.height});
}

void LoadingScene::sceneExited(const SceneEvent&) {
    dropUnlessKept();
}

/// The payload waits for the settings: following it earlier would save empty ones over them.
void LoadingScene::initNotification() {
    m_services.plugins.push.init([this](const PushPayload& payload) { m_notification = payload; });
}

void LoadingScene::initAnalytics() {
    AnalyticsClient& analytics = m_services.plugins.analyticsClient;
    analytics.logSessionStart();
    m_services.sceneHooks.installScreenViews(analytics);
}

void LoadingScene::loadSettings() {
    Core& core = m_services.core;
    Online& online = m_services.online;
    online.user.load();
    core.settings.loadSettings();
    if (m_notification)
        followNotification(*m_notification, core);
    // The subscription follows a stored setting, so it has to come after loadSettings.
    m_services.plugins.push.setSubscription(core.settings.receiveNotification);
    online.parseClient.init();
    core.maxScores.loadScoreData();
    online.firebase.getConfigDataFromRemoteConfig();
    online.parseCloud.getTopHitSonglist();
    online.firebase.logEventAppOpen();
    online.regionHelper.getCountryCode();
    core.localizer.loadSetting();
    m_services.queuePopup.init(m_services.sceneHooks);
    // followNotification may have set this flag a few lines above, in which case the high score is
    // not requested here.
    if (!core.state.gotoChallengeScene)
        online.parseCloud.getNowChallengeHighScore();
}

void LoadingScene::loadTextures(std::size_t nextAtlas) {
    // Each atlas gets its own timer instead of a turn in a loop, which would block until the last
    // was loaded. With three atlases the timer fires four times: indices 0 to 2 load one each, and
    // index 3 finds none left and moves on to the sound.
    timers().after(atlasPause, *this, [this, nextAtlas] {
        if (nextAtlas < TextureManager::appAtlases.size()) {
            m_services.ui.textureManager.loadAtlas(TextureManager::appAtlases[nextAtlas]);
            loadTextures(nextAtlas + 1);
            return;
        }
        m_hall = singleImage(ViolinStage::hallPicture);
        m_services.online.parseCloud.quickLogin();
        loadSound();
    });
}

void LoadingScene::loadSound() {
    m_services.sound.soundManager.initSoundEngine(*this, [this](bool isReady) {
        // A simulator goes on without a sound font, whether or not the engine is ready.
        if (m_services.platform.system.isSimulator)
            finishStartUp();
        else if (isReady)
            loadSoundFont();
        else
            showFatalDialog();
    });
}

void LoadingScene::loadSoundFont() {
    SoundManager& sounds = m_services.sound.soundManager;
    // The exchange clears the chosen file and tells whether there was one. A failure with a chosen
    // file therefore tries again without it, and a second failure finds nothing to clear and falls
    // through to the dialog, so the retry does not loop.
    sounds.loadSound(*this, [this, &sounds](bool isLoaded) {
        // A chosen SoundFont that has since been deleted must not lock the player out for good.
        if (!isLoaded && std::exchange(m_services.core.settings.soundfontFile, std::nullopt))
            return loadSoundFont();
        if (!isLoaded)
            return showFatalDialog();
        const auto apiLevel = m_services.platform.system.androidApiLevel;
        // An empty level means there is no Android version to heed. The effects are loaded then
        // and from level 11 up; level 10 and below goes without them.
        if (!apiLevel || *apiLevel > lastApiLevelWithoutEffects) {
            for (const char* effect : {"exp_gain", "level_up", "star_gain"})
                sounds.addSound(effect);
        }
        finishStartUp();
    });
}

/// The back key ends the app as the button does: there is nothing to go back to.
void LoadingScene::showFatalDialog() {
    const Core& core = m_services.core;
    const Dialog::Message message{.title = core.getString(StringKey::TITLE_SORRY),
                                  .body = core.getString(StringKey::LOAD_SOUNDFONT_ERROR),
                                  .buttons = {core.getString(StringKey::OPTION_OK)}};
    m_services.ui.dialog.showAlert(message, *this, [this](auto) {
        m_services.sound.synth.quit();
        runtime().requestExit(EXIT_FAILURE);
    });
}

void LoadingScene::finishStartUp() {
    m_services.sceneHooks.installLockRelease();
    // The flag is true once a language has been chosen, not while the page is still due:
    // selectLanguage sets and saves it, so later launches go straight on.
    if (m_services.core.settings.showLanguagePopup)
        gotoGamePlay();
    else
        selectLanguage();
}

void LoadingScene::selectLanguage() {
    auto& page = view().add<PopupLanguageFirstLaunch>(m_services);
    // Connected before the page is shown. The flag is saved before the scene changes, so the page
    // does not come back at the next launch.
    page.onSelectLanguage.connect(*this, [this] {
        m_services.core.settings.showLanguagePopup = true;
        m_services.core.settings.saveSettings();
        gotoGamePlay();
    });
    page.show();
}

// Keeps the splash up for at least shortestSplash. If start-up took 900 ms, the first scene opens
// 600 ms later; if it took 1500 ms or more, it opens at once.
void LoadingScene::gotoGamePlay() {
    const Milliseconds shown = now() - m_sceneEnteredTime;
    if (shown >= shortestSplash)
        m_openFirstScene();
    else
        timers().after(shortestSplash - shown, *this, m_openFirstScene);
}

} // namespace virelle
