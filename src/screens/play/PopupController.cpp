/*
 * Opens popups over one play scene and ties their closing to the game behind it. The quit dialog
 * and the credits are built for each call, while the settings popup is built on first use, kept in
 * a handle and shown again. Its option events go straight on to the game.
 */
#include "screens/play/PopupController.h"

#include "engine/scene/Scene.h"
#include "online/widgets/PopupLogin.h"
#include "screens/Services.h"
#include "screens/controls/QuitDialog.h"
#include "screens/play/PlayProtocol.h"
#include "screens/shell/notices/CreditPopup.h"
#include "screens/shell/settings/SettingsPopup.h"

namespace virelle {

PopupController::PopupController(Services& services, Scene& scene, PlayProtocol& game)
    : m_services(services), m_scene(scene), m_game(game) {}

void PopupController::showQuitDialog() {
    auto& dialog = m_scene.view().add<QuitDialog>(m_services);
    // This dialog pauses the game itself; the settings and credits popups leave that to the caller
    // and just resume.
    m_game.pauseGameplay();
    dialog.onHide.connect(m_scene, [this] { m_game.resumeGameplay(); });
    dialog.show();
}

void PopupController::showSettingPopup(Action actionOnHide) {
    if (!m_settingPopup)
        createSettingPopup();
    // Replaced on every call, so an action from an earlier opening cannot run after this one.
    m_actionOnHide = std::move(actionOnHide);
    m_settingPopup->show();
}

void PopupController::showCreditPopup() {
    auto& credits = m_scene.view().add<CreditPopup>(m_services.ui);
    credits.onHide.connect(m_scene, [this] { m_game.resumeGameplay(); });
    credits.show();
}

Popup& PopupController::showLoginPortal(Services& services, Group& parent,
                                        const LoginCallbacks& callbacks) {
    auto& popup = parent.add<PopupLogin>(services.online, callbacks);
    popup.show();
    return popup;
}

void PopupController::createSettingPopup() {
    auto& popup = m_scene.view().add<SettingsPopup>(m_services);
    popup.closeSettingPopup.connect(m_scene, [this] { onSettingPopupClosed(); });
    popup.changeHandOption.connect(m_scene, [this] { m_game.changeHandOption(); });
    popup.changeStringOption.connect(m_scene, [this] { m_game.changeStringOption(); });
    popup.onSelectNotenameType.connect(m_scene, [this] { m_game.onSelectNotenameType(); });
    popup.onLoadSoundfont.connect(m_scene, [this] { m_game.onLoadSoundfont(); });
    m_settingPopup = popup;
}

void PopupController::onSettingPopupClosed() {
    // The member is emptied before the action runs, so the action may open the settings again with
    // a new one.
    if (m_actionOnHide)
        std::exchange(m_actionOnHide, {})();
    else
        m_game.resumeGameplay();
}

} // namespace virelle
