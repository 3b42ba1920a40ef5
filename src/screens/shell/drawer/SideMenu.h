#pragma once

#include "engine/display/Group.h"
#include "engine/time/Transitions.h"
#include "screens/shell/drawer/DrawerEntry.h"

#include <optional>

namespace virelle {

class ActionZoomButton;
class Rectangle;
class SettingsPopup;
class TableRow;
class TableView;
struct PortalEvent;
struct Services;

/// A drawer for a play scene: a menu button in a top corner slides a list 280 dp wide in from the
/// side, over a dimmed scene. The list starts with the player's header and goes on with the way
/// home, the entries of the mode and those of the app. An entry either runs an operation of the
/// drawer or, once the drawer has slid shut, is told to the host as the signal of its name.
///
///     auto& drawer = view().add<SideMenu>(services, SideMenu::Options{.targetView = view(),
///                                                                     .mode = DrawerMode::Fun});
///     drawer.init();
///     drawer.home.connect(*this, [this] { goHome(); });
///
/// Its operations are guarded: an error in one is logged as "App Error" and ends it there. It does
/// not take the back key, and it goes with the target view.
class SideMenu : public Group {
public:
    struct Options {
        /// Holds the button, the drawer and every popup it opens.
        Group& targetView;
        DrawerMode mode = DrawerMode::Fun;
    };

    static constexpr double listWidth = 280; // dp

    SideMenu(Services& services, const Options& options);

    /// Builds the list and places everything for the hand; the button works only after it.
    void init();
    /// Puts the button and the list on the side of the present hand option.
    void reconfigPosition();
    /// Draws the player's header anew.
    void reloadUserInfo();

    void openMenu();
    /// Slides the list out, then reports "closeMenu" unless `silent`, then runs the action.
    void closeMenu(Action action = {}, bool silent = false);
    bool isOpen() const { return m_state == State::Opened; }

    void showDailyChallengeReward();
    /// `source` says where the portal was opened from, for analytics.
    void shareSong(std::optional<std::string> source = {});
    /// `callback` runs once when the settings close, in place of the report "closeMenu".
    void openSettings(Action callback = {});
    void rateNReview();
    void sendFeedback();
    void likeFacebook();
    void joinTester();
    void openCredit();
    void exitApp();
    /// `callback` runs after a sign-in.
    void showPopupLogin(Action callback = {});
    /// Sends the device's facts to the backend's file storage, and says how it went.
    void sendLogs();
    /// Signs out of the identity-era account, then reports "onLogout".
    void logout();

    const std::vector<DrawerEntry>& data() const { return m_data; }

    Signal<> onOpenMenu;
    Signal<> onCloseMenu;
    Signal<> home;
    Signal<> record;
    Signal<> zooms;
    Signal<> assistant;
    Signal<> selectChords;
    Signal<> freePlay;
    Signal<> zoom;
    Signal<> scales;
    Signal<> changeHandOption;
    Signal<> changeStringOption;
    Signal<> onSelectNotenameType;
    Signal<> onLoadSoundfont;
    /// The player's details have arrived after a sign-in.
    Signal<> onLogin;
    Signal<> onLogout;
    /// What the portal of shared songs reported after `shareSong`.
    Signal<const PortalEvent&> portalEvent;

private:
    enum class State { Unset, Opened, Closed };

    void addMenuButton();
    void createBackground();
    void addList();
    void addRows();
    void drawEntry(TableRow& row, const DrawerEntry& entry) const;
    void choose(const DrawerEntry& entry);
    void perform(DrawerCommand command);
    void slideList(double toX, Action onComplete);
    void followList();
    SettingsPopup& settingsPopup();
    void guarded(const char* operation, const Action& action);

    Services& m_services;
    Group& m_targetView;
    std::vector<DrawerEntry> m_data;
    ActionZoomButton& m_btnMenu;
    Rectangle* m_bg = nullptr;
    TableView* m_menu = nullptr;
    Rectangle* m_gradientRect = nullptr;
    double m_xHide = 0;
    double m_xShow = 0;
    double m_xDirection = -1;
    double m_initX = 0;
    State m_state = State::Unset;
    Transition m_currentTransition;
    Handle<SettingsPopup> m_settingPopup;
    Action m_settingsCallback;
};

} // namespace virelle
