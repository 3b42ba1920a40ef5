#include "screens/play/PopupController.h"

#include "engine/scene/Scene.h"
#include "online/widgets/PopupLogin.h"
#include "screens/Services.h"
#include "screens/controls/QuitDialog.h"
#include "screens/play/PlayProtocol.h"

namespace virelle {

PopupController::PopupController(Services& services, Scene& scene, PlayProtocol& game)
    : m_services(services), m_scene(scene), m_game(game) {}

void PopupController::showQuitDialog() {
    auto& dialog = m_scene.view().add<QuitDialog>(m_services);
    m_game.pauseGameplay();
    dialog.onHide.connect(m_scene, [this] { m_game.resumeGameplay(); });
    dialog.show();
}

void PopupController::showSettingPopup(Action actionOnHide) {
    m_actionOnHide = std::move(actionOnHide);
    onSettingPopupClosed();
}

void PopupController::showCreditPopup() {
    m_game.resumeGameplay();
}

void PopupController::showLoginPortal(Services& services, Group& parent,
                                      const LoginCallbacks& callbacks) {
    parent.add<PopupLogin>(services.online, callbacks).show();
}

void PopupController::onSettingPopupClosed() {
    if (m_actionOnHide)
        std::exchange(m_actionOnHide, {})();
    else
        m_game.resumeGameplay();
}

} // namespace virelle
