#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Handle.h"

namespace virelle {

class Group;
class PlayProtocol;
class Popup;
class Scene;
class SettingsPopup;
struct LoginCallbacks;
struct Services;

/// Opens the app's standing popups over one play scene, which keeps it as a member, so that every
/// mode pauses and resumes around them alike.
class PopupController {
public:
    PopupController(Services& services, Scene& scene, PlayProtocol& game);

    /// Pauses the game until the dialog has closed.
    void showQuitDialog();
    /// When it closes, the action runs once; without one the game resumes.
    void showSettingPopup(Action actionOnHide = {});
    /// The game resumes when it closes.
    void showCreditPopup();
    /// Opens the sign-in popup in front of everything in the group.
    static Popup& showLoginPortal(Services& services, Group& parent,
                                  const LoginCallbacks& callbacks);

private:
    void createSettingPopup();
    void onSettingPopupClosed();

    Services& m_services;
    Scene& m_scene;
    PlayProtocol& m_game;
    Handle<SettingsPopup> m_settingPopup;
    Action m_actionOnHide;
};

} // namespace virelle
