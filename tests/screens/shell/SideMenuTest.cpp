/*
 * Drives the drawer by taps on the running app and checks what it reports and shows. The tests
 * call `build` first, except the one that sends logs, which needs its own start options; `build`
 * connects the drawer's signals so that each one appends its name to `events`. Tests then compare
 * that list with an expected one, so the order of signals counts as well as their names. `choose`
 * opens the drawer, finds the entry by scrolling and taps it. Opening also empties `events` and
 * reads the log, so what a test checks after `choose` comes from that one entry.
 */
#include "screens/shell/drawer/SideMenu.h"

#include "core/Core.h"
#include "core/settings/ApplicationSettings.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Session.h"
#include "screens/Services.h"
#include "support/LoopbackServer.h"
#include "support/ScreenTest.h"
#include "support/StartUp.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class SideMenuTest : public ScreenTest {
protected:
    // Starts the app and puts a drawer of that mode into the view, with its signals already
    // connected. A test may call it again after `quit()`, as the one that loops over the modes
    // does.
    SideMenu& build(DrawerMode mode, Hand hand = Hand::Right,
                    ScreenInfo screen = ScreenInfo::phone()) {
        start({.screen = screen,
               .settings = [hand](SettingValues& settings) { settings.handOption = hand; },
               .options = nameEveryAddress});
        auto& drawer = view().add<SideMenu>(services(), {.targetView = view(), .mode = mode});
        drawer.init();
        listen(drawer);
        drawer.onCloseMenu.connect(drawer, [this] { events.push_back("closeMenu"); });
        drawer.onOpenMenu.connect(drawer, [this] { events.push_back("openMenu"); });
        drawer.onLogin.connect(drawer, [this] { events.push_back("onLogin"); });
        return drawer;
    }

    void listen(SideMenu& drawer) {
        // These signals carry no arguments, so one table of pointers can connect them in a loop.
        // The names are the strings that the tests expect to find in `events`; the menu's own
        // signals and the login are connected in `build`.
        const std::pair<const char*, Signal<>*> signals[] = {{"home", &drawer.home},
                                                             {"record", &drawer.record},
                                                             {"zooms", &drawer.zooms},
                                                             {"assistant", &drawer.assistant},
                                                             {"selectChords", &drawer.selectChords},
                                                             {"freePlay", &drawer.freePlay},
                                                             {"zoom", &drawer.zoom},
                                                             {"scales", &drawer.scales}};
        for (const auto& [name, signal] : signals)
            signal->connect(drawer, [this, name] { events.push_back(name); });
    }

    // The events and log entries that the opening itself causes are dropped here, so an expected
    // list never has to include "openMenu".
    void openDrawer() {
        tap("icon_menu.png");
        events.clear();
        log();
    }

    /// Scrolls the list until the entry shows, then chooses it.
    void choose(const std::string& entry) {
        openDrawer();
        // The first five tries drag the finger down, which brings up entries nearer the top; the
        // next five drag it up. An entry is thus found from wherever the last scroll left the
        // list. After ten tries the tap is made regardless, whether or not the entry shows.
        for (int tries = 0; !sees(entry) && tries < 10; ++tries)
            scroll(tries < 5 ? 200 : -200);
        tap(entry);
    }

    /// Moves the list by that much, without a fling.
    void scroll(double distance) {
        // The x comes from an entry in view, so the drag lands on the drawer whichever side it is
        // on. One of these two labels has to be visible. A distance of 200 starts 100 above the
        // middle of the screen and ends 100 below it.
        const double x = boxOf(sees("Settings") ? "Settings" : "Play modes").center().x;
        const double middle = look().size.height / 2;
        press({x, middle - distance / 2});
        moveTo({x, middle + distance / 2}, 500ms);
        // The finger rests before it lifts, so the drag's speed has died away and the list stays
        // where it was put.
        wait(300ms);
        release();
        wait(100ms);
    }

    // Reading the log uses it up: a second call returns just what was opened after the first, so
    // callers keep the result.
    std::vector<std::string> openedUrls() {
        std::vector<std::string> urls;
        for (const LogEvent& event : log("openUrl"))
            urls.push_back(event.url);
        return urls;
    }

    // Names of the signals in the order they fired. It belongs to the fixture, not to the app, so
    // it keeps its content across `quit()` until something clears it.
    std::vector<std::string> events;
};

TEST_F(SideMenuTest, EachEntryOfTheFunModeActsAsItShould) {
    // Only the assistants entry reports the close as well, and it does so before its own signal.
    // The other three report their own signal alone.
    const struct {
        const char* entry;
        std::vector<std::string> events;
    } reports[] = {{"Play modes", {"home"}},
                   {"Record a song", {"record"}},
                   {"Adjust play area", {"zooms"}},
                   {"Show assistants", {"closeMenu", "assistant"}}};
    build(DrawerMode::Fun);
    for (const auto& [entry, expected] : reports) {
        choose(entry);
        EXPECT_EQ(events, expected) << entry;
        EXPECT_FALSE(sees("Settings")) << entry << " leaves the drawer shut";
    }

    const struct {
        const char* entry;
        const char* url;
    } links[] = {{"Rate and review", "https://example.org/store"},
                 {"Send feedback", "mailto:help@example.org"},
                 {"Like us on Facebook", "https://example.org/social"},
                 {"Become a tester", "https://example.org/testers"}};
    // A link reports just the close, since the drawer itself opens the address. The address is
    // compared by its beginning, which leaves open what may follow it, such as a query.
    for (const auto& [entry, url] : links) {
        choose(entry);
        EXPECT_EQ(events, std::vector<std::string>{"closeMenu"}) << entry;
        const auto urls = openedUrls();
        // Ends the test here on an empty list, because `back()` below needs at least one element.
        ASSERT_FALSE(urls.empty()) << entry;
        EXPECT_TRUE(urls.back().starts_with(url)) << urls.back();
    }
}

TEST_F(SideMenuTest, ThePopupsItOpensReportTheCloseWhenTheyHide) {
    build(DrawerMode::Fun);
    // Settings and Credits come round a second time to show that a popup can be opened again and
    // still reports exactly one close. The close may only come when the popup hides, so `events`
    // must be empty while it is on top.
    for (const auto& [entry, popup] : {std::pair{"Settings", "SettingsPopup"},
                                       {"Credits", "CreditPopup"},
                                       {"Exit", "QuitDialog"},
                                       {"Settings", "SettingsPopup"},
                                       {"Credits", "CreditPopup"}}) {
        choose(entry);
        EXPECT_EQ(topPopup(), popup) << entry;
        EXPECT_THAT(events, IsEmpty()) << entry;
        back();
        EXPECT_EQ(topPopup(), "") << entry;
        EXPECT_EQ(events, std::vector<std::string>{"closeMenu"}) << entry;
    }
    // Going back from the quit dialog dismisses it and leaves the app running.
    EXPECT_FALSE(driver().hasExited());

    // While a popup is open, the menu button does nothing.
    choose("Settings");
    tap("icon_menu.png");
    EXPECT_EQ(topPopup(), "SettingsPopup");
    EXPECT_FALSE(sees("Play modes"));
}

TEST_F(SideMenuTest, TheChallengeAndThePortalNeverReportTheClose) {
    build(DrawerMode::Fun);
    choose("Daily challenge");
    // With no backend the standings cannot be had.
    EXPECT_TRUE(sees("An error occurred while processing your request"));
    EXPECT_THAT(events, IsEmpty());
    tap("OK");

    // The flag is read before and after the choice, which shows that choosing the entry is what
    // sets it.
    EXPECT_FALSE(services().core.settings.showNewFeature);
    choose("Shared Songs");
    EXPECT_EQ(topPopup(), "PortalScreen");
    EXPECT_THAT(events, IsEmpty());
    EXPECT_TRUE(services().core.settings.showNewFeature);
    // The log was emptied when `choose` opened the drawer, so this event comes from the portal
    // entry and not from an earlier step.
    const auto opened = log("analytics");
    EXPECT_TRUE(std::ranges::any_of(
        opened, [](const LogEvent& event) { return event.name == "OpenSharePortal"; }));
}

TEST_F(SideMenuTest, TheOtherModesListTheirOwnEntries) {
    const struct {
        DrawerMode mode;
        std::vector<std::pair<std::string, std::string>> entries;
        std::vector<std::string> absent;
    } modes[] = {{DrawerMode::Chords,
                  {{"Adjust play area", "zooms"}, {"Choose chords", "selectChords"}},
                  {"Record a song", "Daily challenge", "Free play"}},
                 {DrawerMode::Notes,
                  {{"Record a song", "record"},
                   {"Free play", "freePlay"},
                   {"Zoom", "zoom"},
                   {"Key signature", "scales"}},
                  {"Daily challenge", "Adjust play area", "Choose chords"}}};
    for (const auto& [mode, entries, absent] : modes) {
        // Each round starts the app afresh with its own drawer, which is why the round ends with
        // `quit()`.
        build(mode, Hand::Right, ScreenInfo::tablet());
        openDrawer();
        for (const std::string& label : absent)
            EXPECT_FALSE(sees(label)) << label;
        // A right-handed player has the drawer on the right, so a point 10 from the left edge
        // falls on the dimmed area beside it.
        tap(Point{10, 400});
        EXPECT_EQ(events, std::vector<std::string>{"closeMenu"}) << "a tap on the dim closes once";
        for (const auto& [entry, event] : entries) {
            choose(entry);
            EXPECT_EQ(events, std::vector<std::string>{event});
        }
        quit();
        events.clear();
    }
}

TEST_F(SideMenuTest, ALeftHandedPlayerFindsItOnTheLeft) {
    build(DrawerMode::Fun, Hand::Left);
    // The menu button changes sides along with the drawer.
    EXPECT_LT(boxOf("icon_menu.png").right, look().size.width / 2);
    openDrawer();
    EXPECT_LT(boxOf("Play modes").right, look().size.width / 2);
    // A left edge below zero would mean that the drawer had slid in only part of the way.
    EXPECT_GE(boxOf("Play modes").left, 0);
    choose("Record a song");
    EXPECT_EQ(events, std::vector<std::string>{"record"});
}

TEST_F(SideMenuTest, TheHeaderShowsTheSignedOutPlayerAButtonAndTheSignedInHisName) {
    SideMenu& drawer = build(DrawerMode::Fun);
    UserData& player = services().online.user.userData;
    // The player's data is written directly, so `reloadUserInfo` has to be called for the header
    // to show it. Here 150 points of experience appear as "Level 2".
    player.exp = 150;
    drawer.reloadUserInfo();
    openDrawer();
    EXPECT_TRUE(sees("Sign in"));
    EXPECT_TRUE(sees("Level 2"));
    tap("Sign in");
    EXPECT_EQ(topPopup(), "PopupLogin");
    back();

    // Stands in for a real sign-in: the session and the player's fields are filled in first, and
    // only then is the header reloaded.
    services().online.parseClient.session().start("r:u1");
    player.uid = "u1";
    player.providerId = Provider::Google;
    player.displayName = "Player One";
    drawer.reloadUserInfo();
    wait(settleTime);
    EXPECT_TRUE(sees("Player One"));
    EXPECT_FALSE(sees("Sign in"));
    EXPECT_LT(boxOf("Player One").bottom, boxOf("Level 2").top);
}

TEST_F(SideMenuTest, SigningOutEmptiesTheIdentityEraRecord) {
    SideMenu& drawer = build(DrawerMode::Fun);
    // `build` does not listen to this signal, so the test connects it before it signs out.
    drawer.onLogout.connect(drawer, [this] { events.push_back("onLogout"); });
    UserData& player = services().online.user.userData;
    player.firebaseId = "f1";
    player.providerId = Provider::Anonymous;
    player.displayName = "Guest";
    drawer.logout();
    EXPECT_THAT(events, ElementsAre("onLogout"));
    EXPECT_FALSE(player.firebaseId.has_value());
    // The name becomes an empty string, while the optional id above ends up with no value.
    EXPECT_EQ(player.displayName, "");
}

TEST_F(SideMenuTest, SendsTheLogsToTheFileStorageAndSaysHowItWent) {
    LoopbackServer server;
    // The storage address must be in the options before the app starts, and `build` has no
    // parameter for it.
    start({.options = [&](AppOptions& options) {
        options.platform.deployment.storage.url = server.url("/files");
    }});
    auto& drawer =
        view().add<SideMenu>(services(), {.targetView = view(), .mode = DrawerMode::Fun});
    drawer.init();

    drawer.sendLogs();
    wait(settleTime);
    EXPECT_TRUE(sees("An error occurred while sending your request"));
    tap("OK");

    // Until this line the server has no reply set for the path, which makes the first sending
    // fail. The default reply set here lets the second one succeed.
    server.on("/files/", {});
    drawer.sendLogs();
    wait(settleTime);
    EXPECT_TRUE(sees("Your logs were sent successfully"));
    // The first attempt may be among the requests too, so the last one is examined.
    const auto sent = server.requests().back();
    EXPECT_EQ(sent.method, "PUT");
    EXPECT_THAT(sent.path, StartsWith("/files/Logs/Log_202603"));
    EXPECT_THAT(sent.body, StartsWith("platformVersion="));
    EXPECT_THAT(sent.body, HasSubstr("\nmodel="));
}

} // namespace
} // namespace virelle::test
