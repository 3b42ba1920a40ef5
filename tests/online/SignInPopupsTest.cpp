/*
 * Drives the sign-in popups through the screen, by tapping, typing and reading what is shown. The
 * sign-in tests cover an attempt that fails offline and one whose page no app opens, and check
 * that every way out leaves no popup behind. For the second case `NoBrowser` holds back the answer
 * to the request to open a page until the test calls `sayNotOpened`, so the tap has to come first.
 * The last test covers the email form on its own.
 */
#include "engine/Runtime.h"
#include "online/Online.h"
#include "online/widgets/PopupLogin.h"
#include "online/widgets/PopupLoginTest.h"
#include "support/LoopbackServer.h"
#include "support/ScreenTest.h"
#include "ui/Ui.h"

namespace virelle::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using SignInPopups = ScreenTest;

TEST_F(SignInPopups, OfflineEveryWayOutLeavesTheScreenFree) {
    start();
    for (const char* button : {"Sign In Using G+", "Facebook Connect"}) {
        view().add<PopupLogin>(services().online).show();
        wait(settleTime);
        tap(button, 2s);
        EXPECT_TRUE(sees("An error occurred while processing your request"));
        tap("OK");
        EXPECT_EQ(topPopup(), "");
    }
    const Handle<Popup> popup = view().add<PopupLogin>(services().online);
    popup->show();
    wait(settleTime);
    back();
    // The handle turns false once its popup is gone, so back has to destroy the popup and not just
    // hide it.
    EXPECT_FALSE(popup);
    EXPECT_EQ(topPopup(), "");
    EXPECT_THAT(log("openUrl"), ::testing::IsEmpty());
}

/// A desktop that says only after a while that no app took the sign-in page.
struct NoBrowser {
    LoopbackServer provider;
    // Callbacks of pages asked for but not yet answered.
    std::vector<UrlOpener::Opened> waiting;
    std::vector<std::string> printed;
    Owner listening;

    // The hooks capture this object, so it has to stay in place while the app can still call them.
    // Both providers share one client on the loopback server.
    Player::Launch launch(ScreenInfo screen) {
        return {
            .screen = screen,
            .options =
                [this](AppOptions& options) {
                    const Deployment::OAuthClient client{.clientId = "app",
                                                         .authorizationUrl = provider.url("/auth"),
                                                         .tokenUrl = provider.url("/token")};
                    options.platform.deployment.google.client = client;
                    options.platform.deployment.facebook.client = client;
                    options.platform.openUrl = [this](const std::string&,
                                                      UrlOpener::Opened opened) {
                        waiting.push_back(std::move(opened));
                    };
                },
            .prepare =
                [this](Services& services) {
                    services.platform.log.printed.connect(
                        listening, [this](std::string_view line) { printed.emplace_back(line); });
                }};
    }

    void sayNotOpened() {
        // The answer is given on the app's runtime. The list is emptied before the callback runs,
        // so the next attempt finds its own callback at index 0 again; with no page asked for,
        // `at` throws.
        runtime().dispatch([this] { std::exchange(waiting, {}).at(0)(false); });
    }
};

constexpr char failure[] = "An error occurred while processing your request";

TEST_F(SignInPopups, WithoutABrowserThePageShowsForThePlayerToOpenByHand) {
    NoBrowser desktop;
    start(desktop.launch(ScreenInfo::phone()));
    struct Case {
        const char* button;
        std::function<void()> giveUp;
    };
    const Case cases[] = {{"Sign In Using G+", [this] { tap("Cancel"); }},
                          {"Facebook Connect", [this] { back(); }}};
    for (const Case& which : cases) {
        SCOPED_TRACE(which.button);
        view().add<PopupLogin>(services().online).show();
        wait(settleTime);
        tap(which.button, 2s);
        desktop.sayNotOpened();
        // Gives the dispatched answer time to reach the screen.
        wait(1s);
        const std::string page = log("openUrl").at(0).url;
        EXPECT_TRUE(sees(page));
        EXPECT_FALSE(sees(failure));
        EXPECT_THAT(desktop.printed, Contains(HasSubstr("open it by hand: " + page)));

        tap("Copy address");
        EXPECT_EQ(services().platform.clipboard->text(), page);
        EXPECT_TRUE(sees("The address is on the clipboard."));
        EXPECT_TRUE(sees(page)) << "copying leaves the page on screen";

        // Giving up is the player's own choice, so it closes everything without showing the error.
        which.giveUp();
        EXPECT_EQ(topPopup(), "");
        EXPECT_FALSE(sees(page));
        EXPECT_FALSE(sees(failure));
    }
}

TEST_F(SignInPopups, ThePageThatNobodyOpensEndsInTheUsualError) {
    NoBrowser desktop;
    start(desktop.launch(ScreenInfo::tablet()));
    view().add<PopupLogin>(services().online).show();
    wait(settleTime);
    tap("Sign In Using G+", 2s);
    desktop.sayNotOpened();
    // The two waits bracket the time limit: the page is still shown 4 min 50 s after the answer,
    // and 15 s later, at 5 min 5 s, the error has replaced it.
    wait(4min + 50s);
    EXPECT_TRUE(sees(log("openUrl").at(0).url));
    wait(15s);
    EXPECT_FALSE(sees("Please wait..."));
    EXPECT_TRUE(sees(failure));
    tap("OK");
    EXPECT_EQ(topPopup(), "");
}

TEST_F(SignInPopups, TheEmailFormWantsEveryField) {
    start({.screen = ScreenInfo::tablet()});
    auto& form = view().add<PopupLoginTest>(services().ui);
    std::string sent;
    form.loginWithEmail.connect(view(), [&](const auto& signUp) {
        sent = signUp.displayName + signUp.email + signUp.password;
    });
    form.show();
    wait(settleTime);
    // Each pass taps Login before filling its field, so the form is tried with none, one and two
    // fields filled and must send nothing. Every field receives its own name as text, which gives
    // the joined string at the end. "Email" is accepted as an address, so the form asks for some
    // text and not for a valid address.
    for (const char* field : {"Name", "Email", "Password"}) {
        tap("Login");
        EXPECT_EQ(sent, "");
        tap(field);
        type(field);
    }
    tap("Login", 1s);
    EXPECT_EQ(sent, "NameEmailPassword");
}

} // namespace
} // namespace virelle::test
