/*
 * Runs the sliding drawer and the button that opens it, and carries out what its rows offer. The
 * constructor makes only the button, in the target view; init() has to follow to build the dim
 * layer, the list and its shadow. A chosen row goes through choose() to closeMenu(), and perform()
 * runs once the list has slid out, either emitting an event for the host or starting one of the
 * drawer's operations. All slides share m_currentTransition, while m_state tells
 * reconfigPosition() where the list belongs. Operations that open a popup report onCloseMenu when
 * that popup goes away, since the drawer itself closed silently.
 */
#include "screens/shell/drawer/SideMenu.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/ErrorGuard.h"
#include "core/RuntimeState.h"
#include "core/SceneManager.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneAdapter.h"
#include "engine/views/TableView.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/widgets/PopupLogin.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/Services.h"
#include "screens/community/portal/SharePortalBridge.h"
#include "screens/controls/MenuCommands.h"
#include "screens/controls/MenuData.h"
#include "screens/controls/QuitDialog.h"
#include "screens/shell/drawer/DrawerUserHeader.h"
#include "screens/shell/notices/CreditPopup.h"
#include "screens/shell/settings/SettingsPopup.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/layout/Align.h"
#include "ui/widget/Widget.h"

#include <iomanip>
#include <sstream>

namespace virelle {

namespace {

constexpr char label[] = "SideMenu";
constexpr Milliseconds slideTime = 300ms;

// In dp.
constexpr double entryHeight = 56;
constexpr double buttonHeight = 1.23 * 56;
constexpr double buttonIconHeight = 25;
constexpr double iconCentre = 30;
constexpr double labelLeft = 72;
constexpr double labelSize = 16;
constexpr double shadowWidth = 15;
constexpr double shadowLineHeight = 4;
/// In deviceScale units, from the top and the side.
constexpr double buttonMargin = 20;

constexpr Color dim = Color::black(0.3);
constexpr Color labelColor = Color::grey(0.35);
constexpr Color pressedEntry = Color::rgb(241, 241, 241);
constexpr Color separatorGrey = Color::rgb(204, 204, 204);
/// The list is white, and so are the icons that come without a tint of their own.
constexpr Color iconGrey = Color::rgb(117, 117, 117);

/// "Log_" and the date with its leading zeros, then the time without: 09:05:07 reads 957.
std::string logFileName(const DateTime& at) {
    std::ostringstream name;
    name << "Log_" << std::setfill('0') << std::setw(4) << at.year << std::setw(2) << at.month
         << std::setw(2) << at.day << '_' << at.hour << at.minute << at.second << ".txt";
    return name.str();
}

} // namespace

// m_btnMenu is created through m_targetView, so the class has to declare m_targetView before it.
// The button belongs to the target view and not to the drawer.
SideMenu::SideMenu(Services& services, const Options& options)
    : m_services(services), m_targetView(options.targetView), m_data(drawerEntries(options.mode)),
      m_btnMenu(m_targetView.add<ActionZoomButton>(
          {.normal = Sprite::Options{
               .name = "icon_background.png", .height = buttonHeight * dp, .anchorY = 0.45}})) {
    addMenuButton();
}

void SideMenu::addMenuButton() {
    auto& icon = m_btnMenu.add<Widget>(Widget::NoTouch);
    const auto state = [](const char* sprite) {
        return Sprite::Options{.name = sprite, .height = buttonIconHeight * dp};
    };
    icon.addDisplayStates({{"menu", state("icon_menu.png")},
                           {"close", state("icon_close.png")},
                           {"back", state("icon_back.png")}});
    // The button starts out as "menu"; the other two states are only registered here.
    icon.setDisplayState("menu");
    m_btnMenu.performAction.connect(*this, [this] {
        // A press before init() has built the list does nothing, and neither does one while
        // ui.showPopup holds something.
        if (m_menu && m_services.ui.showPopup.isEmpty())
            openMenu();
    });
    const Bounds screen = screenBounds();
    const Bounds box = m_btnMenu.boundsInParent();
    // Shifting by the gap between the measured box and the wanted corner makes the result
    // independent of the button's anchor. This is the right-hand place; reconfigPosition()
    // corrects x for the chosen hand.
    m_btnMenu.setPosition({m_btnMenu.x + screen.right - buttonMargin * deviceScale - box.right,
                           m_btnMenu.y + screen.top + buttonMargin * deviceScale - box.top});
}

// The dim layer is added before the list so that the list lies above it. reconfigPosition() comes
// last because it reads the list's width and replaces the right-hand positions set while building.
void SideMenu::init() {
    createBackground();
    addList();
    const Bounds screen = screenBounds();
    m_gradientRect = &add<Rectangle>({.x = screen.right - shadowWidth / 2 * dp,
                                      .y = screen.center().y,
                                      .width = shadowWidth * dp,
                                      .height = screen.height(),
                                      .gradient = Gradient{Color::transparent(), Color::black(0.5),
                                                           Gradient::Direction::Right}});
    m_gradientRect->isVisible = false;
    reconfigPosition();
}

void SideMenu::createBackground() {
    const Bounds screen = screenBounds();
    m_bg = &add<Rectangle>(Rectangle::covering(screen, dim));
    m_bg->isVisible = false;
    // Returning true for every phase keeps touches from the scene as long as the layer is visible,
    // which includes the time of the closing slide.
    m_bg->touch.connect(*this, [this](const TouchEvent& event) {
        if (event.phase == TouchPhase::Began)
            closeMenu();
        return true;
    });
    // A tap that follows the press closes again. The first slide is cancelled and a new one starts
    // from where the list is, so only the second one reaches its end.
    m_bg->tap.connect(*this, [this](const TapEvent&) {
        closeMenu();
        return true;
    });
}

void SideMenu::addList() {
    const Bounds screen = screenBounds();
    m_menu = &add<TableView>({.left = screen.right,
                              .top = screen.top,
                              .width = listWidth * dp,
                              .height = screen.height(),
                              .backgroundColor = Color::white(),
                              .isBounceEnabled = false});
    // Touches on the drawer reach neither the dim layer nor the scene.
    m_menu->touch.connect(*this, [](const TouchEvent&) { return true; });
    m_menu->tap.connect(*this, [](const TapEvent&) { return true; });
    addRows();
    // The list starts just outside the right edge. Both values hold for the right hand only until
    // reconfigPosition() works them out again.
    m_xHide = m_menu->x;
    m_xShow = m_xHide - listWidth * dp;
}

void SideMenu::addRows() {
    const double width = listWidth * dp;
    // The same blue twice, so the row does not change colour under a finger. Selecting it does
    // nothing; only the login button inside it reacts.
    m_menu->insertRow({.rowHeight = DrawerUserHeader::rowHeight * dp,
                       .rowColor = {palette::blue, palette::blue},
                       .onRender =
                           [this, width](TableRow& row) {
                               auto& header = row.add<DrawerUserHeader>(m_services.online, width);
                               header.showPopupLogin.connect(*this, [this] { showPopupLogin(); });
                           },
                       .onSelect = [](TableRow&) {}});
    // The rows keep references to the elements of m_data, so it must not be changed or reallocated
    // while the list exists.
    for (const DrawerEntry& entry : m_data) {
        m_menu->insertRow({.rowHeight = entryHeight * dp,
                           .rowColor = {Color::white(0), pressedEntry},
                           .onRender = [this, &entry](TableRow& row) { drawEntry(row, entry); },
                           .onSelect = [this, &entry](TableRow&) { choose(entry); }});
    }
}

void SideMenu::drawEntry(TableRow& row, const DrawerEntry& entry) const {
    const double middle = entryHeight / 2 * dp;
    const Device& metrics = device();
    // The icon is scaled and not given a size, so icons keep their own proportions. Where
    // resourceScale equals deviceScale, the factor is dp / 3.
    row.add<Sprite>({.name = entry.icon,
                     .scale = dp / 3 * metrics.resourceScale / metrics.deviceScale,
                     .color = entry.iconFillColor.value_or(iconGrey),
                     .x = iconCentre * dp,
                     .y = middle});
    row.add<Text>({.text = m_services.ui.getString(entry.label),
                   .font = Font::SystemBold,
                   .fontSize = labelSize * dp,
                   .color = labelColor,
                   .x = labelLeft * dp,
                   .y = middle,
                   .anchorX = 0});
    if (entry.line.empty())
        return;
    // The words are searched for, so they can be combined: "bottom gradient" gives a 4 dp shadow
    // at the bottom. Any text without "bottom" puts the line at the top, and without "gradient" it
    // is a plain grey line one unit high.
    const bool isShadow = entry.line.find("gradient") != std::string::npos;
    const double height = isShadow ? shadowLineHeight * dp : 1;
    const double y = entry.line.find("bottom") != std::string::npos ? row.height() - 1 : 1;
    row.add<Rectangle>(
        {.x = row.width() / 2,
         .y = y,
         .width = row.width(),
         .height = height,
         .color = separatorGrey,
         .gradient = isShadow ? std::optional(Gradient{Color::black(0.3), Color::transparent()})
                              : std::nullopt});
}

// The command is copied into the action, which runs only after the slide. playOnTouch is turned
// round into "silent": RateNReview reports the close as soon as the list is out, while
// OpenSettings leaves that to its popup.
void SideMenu::choose(const DrawerEntry& entry) {
    const DrawerCommand command = entry.command;
    closeMenu([this, command] { perform(command); }, !entry.playOnTouch);
}

void SideMenu::perform(DrawerCommand command) {
    using enum DrawerCommand;
    // Commands that are plain events for the host. The loop returns on a match, so none of them
    // gets as far as the switch; a new host event needs its pair here.
    const std::pair<DrawerCommand, const Signal<>*> events[] = {{Home, &home},
                                                                {Record, &record},
                                                                {Zooms, &zooms},
                                                                {Assistant, &assistant},
                                                                {SelectChords, &selectChords},
                                                                {FreePlay, &freePlay},
                                                                {Zoom, &zoom},
                                                                {Scales, &scales}};
    for (const auto& [name, event] : events) {
        if (name == command)
            return event->emit();
    }
    switch (command) {
    case ShowDailyChallengeReward:
        return showDailyChallengeReward();
    case ShareSong:
        return shareSong();
    case OpenSettings:
        return openSettings();
    case RateNReview:
        return rateNReview();
    case SendFeedback:
        return sendFeedback();
    case LikeFacebook:
        return likeFacebook();
    case JoinTester:
        return joinTester();
    case OpenCredit:
        return openCredit();
    // Stands for ExitApp, but also takes any command that has neither a pair above nor a case of
    // its own.
    default:
        return exitApp();
    }
}

// Puts button and list on the side of the player's hand. m_xDirection points from that edge into
// the screen, so one formula serves both sides. On a screen from 0 to 1000 with a list 300 wide,
// the right hand gives 1150 hidden and 850 shown, the left hand -150 and 150. Needs the list, so
// it can run only after init() has built it.
void SideMenu::reconfigPosition() {
    guarded(__func__, [this] {
        const Bounds screen = screenBounds();
        const bool isLeft = m_services.core.settings.handOption == Hand::Left;
        m_xDirection = isLeft ? 1 : -1;
        m_initX = isLeft ? screen.left : screen.right;
        const double halfButton = m_btnMenu.boundsInParent().width() / 2;
        const double buttonCentre = m_btnMenu.boundsInParent().center().x;
        m_btnMenu.x +=
            m_initX + m_xDirection * (buttonMargin * deviceScale + halfButton) - buttonCentre;
        m_xHide = m_initX - m_xDirection * m_menu->width() / 2;
        m_xShow = m_xHide + m_xDirection * listWidth * dp;
        // The list is put in place without a slide, so a change of hand while the drawer is open
        // takes effect at once.
        m_menu->x = m_state == State::Opened ? m_xShow : m_xHide;
    });
}

void SideMenu::reloadUserInfo() {
    // Reloading renders the rows again, which is what makes the header read the user record anew.
    guarded(__func__, [this] { m_menu->reloadData(); });
}

void SideMenu::openMenu() {
    guarded(__func__, [this] {
        // The state changes before the slide, so a reconfigPosition() during it already aims for
        // the open place. onOpenMenu likewise goes out at the start of the slide, whereas
        // onCloseMenu waits for the end.
        m_state = State::Opened;
        m_gradientRect->isVisible = true;
        m_bg->isVisible = true;
        onOpenMenu.emit();
        slideList(m_xShow, [this] { followList(); });
    });
}

void SideMenu::closeMenu(Action action, bool silent) {
    guarded(__func__, [&] {
        m_state = State::Closed;
        // Shadow and dim layer stay until the list is out. They are hidden before the signal and
        // the action, so whatever those open does not appear under a dimmed screen. The close is
        // reported first, and the action runs after it.
        slideList(m_xHide, [this, action = std::move(action), silent] {
            followList();
            m_gradientRect->isVisible = false;
            m_bg->isVisible = false;
            if (!silent)
                onCloseMenu.emit();
            if (action)
                action();
        });
    });
}

void SideMenu::slideList(double toX, Action onComplete) {
    // A slide that is cut short never ends, so whatever waited for its end is dropped.
    m_currentTransition.cancel();
    // The time is fixed whatever the distance, so a slide that starts halfway moves more slowly.
    // Each step takes the shadow along.
    m_currentTransition = transitions().to(*m_menu, {.x = toX,
                                                     .time = slideTime,
                                                     .easing = Easing::OutQuad,
                                                     .onStep = [this] { followList(); },
                                                     .onComplete = std::move(onComplete)});
}

void SideMenu::followList() {
    // Keeps the shadow's right edge on the list's left edge: a list 300 wide at 850 and a shadow
    // 30 wide put the shadow's centre at 685, spanning 670 to 700.
    m_gradientRect->x = m_menu->x - m_menu->width() / 2 - m_gradientRect->width() / 2;
}

void SideMenu::showDailyChallengeReward() {
    guarded(__func__, [this] {
        Scene* current = scenes().currentScene();
        if (!current)
            return;
        // Both the scene's flag and the origin are set before the signal, so that its listeners
        // find them in place. Without a current scene nothing happens.
        current->doNotRemoveScene = true;
        m_services.core.state.gotoChallengeFrom = "From Menu";
        m_services.core.sceneManager.gotoChallengeScene.emit(current->name());
    });
}

void SideMenu::shareSong(std::optional<std::string> source) {
    guarded(__func__, [&] {
        // Calls without a source, such as the one from the drawer's own row, are logged as coming
        // from "SideMenu".
        m_services.plugins.crashReporter.logEvent("OpenSharePortal",
                                                  {{"source", source.value_or(label)}});
        m_services.sharePortalBridge.gotoSharePortal(
            *this, [this](const PortalEvent& event) { portalEvent.emit(event); });
        ApplicationSettings& settings = m_services.core.settings;
        // The flag is set and saved on the first visit only; later ones write no settings.
        if (!settings.showNewFeature) {
            settings.showNewFeature = true;
            settings.saveSettings();
        }
    });
}

void SideMenu::openSettings(Action callback) {
    guarded(__func__, [&] {
        // Each call replaces the callback, and an empty one clears it. On closing, the popup then
        // reports onCloseMenu in place of a callback.
        m_settingsCallback = std::move(callback);
        settingsPopup().show();
    });
}

SettingsPopup& SideMenu::settingsPopup() {
    // The popup is made on first need and used again, so its signals are connected once and not
    // with every opening.
    if (m_settingPopup)
        return *m_settingPopup;
    auto& popup = m_targetView.add<SettingsPopup>(m_services);
    popup.closeSettingPopup.connect(*this, [this] {
        if (m_settingsCallback)
            std::exchange(m_settingsCallback, {})();
        else
            onCloseMenu.emit();
    });
    popup.changeHandOption.connect(*this, [this] { changeHandOption.emit(); });
    popup.changeStringOption.connect(*this, [this] { changeStringOption.emit(); });
    popup.onSelectNotenameType.connect(*this, [this] { onSelectNotenameType.emit(); });
    popup.onLoadSoundfont.connect(*this, [this] { onLoadSoundfont.emit(); });
    m_settingPopup = popup;
    return popup;
}

// Like the next three, this hands the work to MenuCommands and does not emit onCloseMenu. Their
// rows have playOnTouch set, so the drawer has reported the close already.
void SideMenu::rateNReview() {
    guarded(__func__, [this] { MenuCommands(m_services).perform(MenuAction::RateNReviewApp); });
}

void SideMenu::sendFeedback() {
    guarded(__func__, [this] { MenuCommands(m_services).perform(MenuAction::SendFeedback); });
}

void SideMenu::likeFacebook() {
    guarded(__func__, [this] { MenuCommands(m_services).perform(MenuAction::LikeFacebook); });
}

void SideMenu::joinTester() {
    guarded(__func__, [this] { MenuCommands(m_services).perform(MenuAction::JoinTester); });
}

void SideMenu::openCredit() {
    guarded(__func__, [this] {
        auto& credits = m_targetView.add<CreditPopup>(m_services.ui);
        // The row closed the drawer silently, so the host learns of the close when the credits are
        // hidden. exitApp() does the same with its dialog.
        credits.onHide.connect(*this, [this] { onCloseMenu.emit(); });
        credits.show();
    });
}

void SideMenu::exitApp() {
    guarded(__func__, [this] {
        auto& dialog = m_targetView.add<QuitDialog>(m_services);
        dialog.onHide.connect(*this, [this] { onCloseMenu.emit(); });
        dialog.show();
    });
}

void SideMenu::showPopupLogin(Action callback) {
    guarded(__func__, [&] {
        auto& popup = m_targetView.add<PopupLogin>(
            m_services.online, {.loginCallback = {*this,
                                                  [this, callback = std::move(callback)] {
                                                      // The rows are drawn again before the callback runs,
                                                      // so by then the header shows the player who has
                                                      // signed in. onLogin does not come from here but
                                                      // from the second callback.
                                                      m_menu->reloadData();
                                                      if (callback)
                                                          callback();
                                                  }},
                                .getInfoCallback = {*this, [this] { onLogin.emit(); }}});
        popup.toFront();
        popup.show();
    });
}

void SideMenu::logout() {
    guarded(__func__, [this] {
        // Signing out comes first so that listeners of onLogout already meet the new state. The
        // header is not redrawn here; reloadUserInfo() does that.
        m_services.online.firebase.signOut();
        onLogout.emit();
    });
}

void SideMenu::sendLogs() {
    guarded(__func__, [this] {
        const Platform& platform = m_services.platform;
        // The file holds just these two lines, and its name carries the device's local time.
        const std::string text = "platformVersion=" + platform.system.platformVersion + "\n" +
                                 "model=" + platform.system.model + "\n";
        const std::string fileName = logFileName(platform.calendar.local());
        // The answer comes through the callback, and either outcome ends in a dialog. Its title
        // and button are translated, its body is fixed English text.
        m_services.online.firebase.uploadFileToParse(text, fileName, *this, [this](bool isSent) {
            Ui& ui = m_services.ui;
            ui.dialog.show(
                {.title = ui.getString(isSent ? StringKey::TITLE_SUCCESS : StringKey::TITLE_ERROR),
                 .body = isSent ? "Your logs were sent successfully"
                                : "An error occurred while sending your request",
                 .buttons = {ui.getString(StringKey::OPTION_OK)}});
        });
    });
}

// The operation's name is passed in because __func__ has to be read in the calling method; inside
// the lambda it would name the lambda's call operator. Several callers capture their parameters by
// reference, so the action has to run before this returns.
void SideMenu::guarded(const char* operation, const Action& action) {
    m_services.core.guard.run(label, operation, action);
}

} // namespace virelle
