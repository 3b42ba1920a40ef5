/*
 * Runs what the play modes have in common: the scene's life cycle, the menu button, the instrument
 * picker, the control panel and the way to the portal. sceneCreated builds the contents,
 * sceneWillEnter refreshes what may have changed meanwhile, and sceneEntered passes the parameters
 * to enter. What covers the instrument goes through pauseGameplay, and has to end in
 * resumeGameplay or a change of scene, or the menu stays open.
 */
#include "screens/play/PlayScene.h"

#include "core/Core.h"
#include "core/SceneManager.h"
#include "core/SceneNames.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/input/Touches.h"
#include "engine/scene/SceneAdapter.h"
#include "engine/time/Timers.h"
#include "online/account/LoginCallbacks.h"
#include "screens/Services.h"
#include "screens/community/portal/SharePortalBridge.h"
#include "screens/controls/ControlPanel.h"
#include "screens/controls/InstrumentPicker.h"
#include "screens/controls/MenuCommands.h"
#include "ui/popup/Popup.h"

namespace virelle {

namespace {

// A popup counts as closing when it is still visible but its show state is already off. Only the
// view's direct children are looked at, so a popup inside a nested group is not found.
bool hasClosingPopup(const Group& view) {
    for (std::size_t index = 0; index < view.numChildren(); ++index) {
        const auto* popup = dynamic_cast<const Popup*>(&view.child(index));
        if (popup && popup->isVisible && !popup->showState())
            return true;
    }
    return false;
}

} // namespace

PlayScene::PlayScene(Services& services, PlayMode mode)
    : m_services(services), m_mode(mode), m_popups(services, *this, *this) {}

bool PlayScene::onKeyEvent() {
    // A popup that is closing is about to resume the game, which would then run under the dialog.
    if (!hasClosingPopup(view()))
        m_popups.showQuitDialog();
    // The key counts as handled even when no dialog was opened.
    return true;
}

void PlayScene::pauseGameplay() {
    // What covers the instrument takes the fingers that are on it, and their notes end.
    touches().interrupt();
    openMenu();
}

void PlayScene::resumeGameplay() {
    // Resuming lifts the lock at once, without waiting for the timer in setLockBack.
    lockBack = false;
    closeMenu();
}

void PlayScene::performActionFromSharePortal(const PortalEvent& event) {
    switch (event.name) {
    case PortalEvent::Name::OnPlay:
        // The song is optional in the event's type, so an OnPlay that lacks one opens nothing.
        if (event.results)
            playShareSong(*event.results);
        break;
    case PortalEvent::Name::OnUpload:
        uploadSong();
        break;
    case PortalEvent::Name::PerformLogin:
        performLogin();
        break;
    case PortalEvent::Name::Goback:
        onPortalClosed();
        break;
    }
}

void PlayScene::onLogin() {
    // The panel is made when it is first shown, so a sign-in can come before there is one.
    if (m_controlPanel)
        m_controlPanel->onLoggedIn();
}

void PlayScene::changeHandOption() {
    placeControls();
    reconfigPosition();
}

void PlayScene::record() {
    scenes().openScene(
        SceneManager::getPlaynoteSceneName(),
        {.effect = SceneEffect::Fade, .time = 500ms, .params = PlayParams{.record = true}});
}

void PlayScene::playShareSong(const PortalSong& song) {
    scenes().openScene(
        sceneNames::playFun,
        {.effect = SceneEffect::Fade, .time = 100ms, .params = PlayParams{.playSharedSong = song}});
}

void PlayScene::uploadSong() {
    openMidiList(sceneNames::playFun);
}

void PlayScene::onPortalClosed() {
    resumeGameplay();
}

// placeControls uses both controls without a check, so they have to be added before the first
// sceneWillEnter.
void PlayScene::addControls(Group& layer) {
    m_menuButton = layer.add<MenuButton>();
    m_menuButton->performAction.connect(*this, [this] { showControlPanel(); });

    m_instrumentPicker = layer.add<InstrumentPicker>(m_services, view());
    m_instrumentPicker->pauseGameplay.connect(*this, [this] { pauseGameplay(); });
    m_instrumentPicker->resumeGameplay.connect(*this, [this] { resumeGameplay(); });
    m_instrumentPicker->onInstrumentSelected.connect(*this, [this] {
        // The new instrument is dealt with while the game is still paused, and only then does play
        // go on.
        onInstrumentSelected();
        resumeGameplay();
    });
}

void PlayScene::placeControls() {
    const Hand hand = m_services.core.settings.handOption;
    m_menuButton->place(hand, menuEdge());
    // The picker's place is worked out from the button's, for the same hand and edge, so the two
    // change sides together.
    m_instrumentPicker->customAlign(m_menuButton->neighbourPlace(hand, menuEdge()));
}

void PlayScene::saveLastMode() {
    m_services.core.sceneManager.saveLastMode(name());
}

void PlayScene::setLockBack() {
    lockBack = true;
    // The lock lasts half a second at most, as resumeGameplay may lift it sooner.
    timers().after(500ms, *this, [this] { lockBack = false; });
}

void PlayScene::showControlPanel() {
    // The panel is kept after its first use. Connecting outside this block would add another
    // handler at each opening, and one choice would then be performed several times.
    if (!m_controlPanel) {
        m_controlPanel = view().add<ControlPanel>(m_services, m_mode);
        m_controlPanel->resumeGameplay.connect(*this, [this] { resumeGameplay(); });
        m_controlPanel->performAction.connect(
            *this, [this](MenuAction action) { performMenuAction(action); });
    }
    pauseGameplay();
    m_controlPanel->show();
}

void PlayScene::gotoSharePortal() {
    pauseGameplay();
    // The portal's answer arrives as a PortalEvent. Goback resumes the game paused here, while
    // OnPlay and OnUpload move on to another scene.
    m_services.sharePortalBridge.gotoSharePortal(
        *this, [this](const PortalEvent& event) { performActionFromSharePortal(event); });
}

void PlayScene::openMidiList(const std::string& previousScene) {
    scenes().openScene(
        sceneNames::midiList,
        {.effect = SceneEffect::SlideLeft, .time = 300ms, .params = MidiListParams{previousScene}});
}

void PlayScene::home() {
    // Pausing interrupts the touches, so held notes end before the command leaves the scene.
    pauseGameplay();
    MenuCommands(m_services).perform(MenuAction::GoBackToSelectMode);
}

void PlayScene::sceneCreated(const SceneEvent&) {
    inFocus = true;
    // The play area has to exist before createContents runs, and what that adds to the view
    // afterwards comes later in its child order.
    m_playArea = view().add<Group>();
    createContents();
}

void PlayScene::sceneWillEnter(const SceneEvent&) {
    inFocus = true;
    // Another scene may have changed the instrument while this one was kept.
    m_instrumentPicker->setDisplayInstrument();
    // Entering takes the same path as a changed hand setting, so the controls are placed on the
    // first visit and follow a change made elsewhere on later ones.
    changeHandOption();
}

void PlayScene::sceneEntered(const SceneEvent& event) {
    // A wish to keep the scene holds for one visit, so it has to be made again before the next
    // exit.
    doNotRemoveScene = false;
    const auto* params = event.paramsAs<PlayParams>();
    // A scene opened without PlayParams, or with parameters of another type, is entered with the
    // defaults.
    enter(params ? *params : PlayParams{});
}

void PlayScene::sceneWillExit(const SceneEvent&) {
    inFocus = false;
    leave();
}

void PlayScene::sceneExited(const SceneEvent&) {
    dropUnlessKept();
}

void PlayScene::performMenuAction(MenuAction action) {
    switch (action) {
    case MenuAction::RecordNewSong:
        record();
        break;
    case MenuAction::ConnectCommunity:
        gotoSharePortal();
        break;
    case MenuAction::OpenCredit:
        m_popups.showCreditPopup();
        break;
    case MenuAction::OpenSetting:
        m_popups.showSettingPopup();
        break;
    default:
        // What is not common to all modes is left to the mode's own handling.
        performModeAction(action);
    }
}

void PlayScene::performLogin() {
    const auto backToPortal = [this] {
        // The panel learns of the sign-in even if the scene has lost the focus; only the return to
        // the portal depends on inFocus.
        onLogin();
        // A sign-in can take long enough for a notification to have opened another scene.
        if (!inFocus)
            return;
        // Hiding the login popup resumes the game, so it has to be paused again for the portal.
        pauseGameplay();
        m_services.sharePortalBridge.gobackSharePortal();
    };
    // Nothing tells of a sign-in that is given up, so the game does not wait for one.
    PopupController::showLoginPortal(m_services, view(), {.loginCallback = {*this, backToPortal}})
        .onHide.connect(*this, [this] { resumeGameplay(); });
}

} // namespace virelle
