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
    EXPECT_FALSE(popup);
    EXPECT_EQ(topPopup(), "");
    EXPECT_THAT(log("openUrl"), ::testing::IsEmpty());
}

// The desktop may say only after a while that no browser took the page.
TEST_F(SignInPopups, WithoutABrowserASignInEndsInItsDialogAndPrintsThePage) {
    LoopbackServer provider;
    std::vector<UrlOpener::Opened> waiting;
    std::vector<std::string> printed;
    Owner listening;
    start({.options =
               [&](AppOptions& options) {
                   const Deployment::OAuthClient client{.clientId = "app",
                                                        .authorizationUrl = provider.url("/auth"),
                                                        .tokenUrl = provider.url("/token")};
                   options.platform.deployment.google.client = client;
                   options.platform.deployment.facebook.client = client;
                   options.platform.openUrl = [&](const std::string&, UrlOpener::Opened opened) {
                       waiting.push_back(std::move(opened));
                   };
               },
           .prepare =
               [&](Services& services) {
                   services.platform.log.printed.connect(
                       listening, [&](std::string_view line) { printed.emplace_back(line); });
               }});
    for (const char* button : {"Sign In Using G+", "Facebook Connect"}) {
        SCOPED_TRACE(button);
        view().add<PopupLogin>(services().online).show();
        wait(settleTime);
        tap(button, 2s);
        ASSERT_EQ(waiting.size(), 1u);
        // Google's sign-in waits behind the indicator, Facebook's without one.
        EXPECT_EQ(sees("Please wait..."), std::string(button) == "Sign In Using G+");
        EXPECT_FALSE(sees("An error occurred while processing your request"));
        runtime().dispatch([&] { std::exchange(waiting, {}).front()(false); });
        wait(1s);
        EXPECT_FALSE(sees("Please wait..."));
        EXPECT_TRUE(sees("An error occurred while processing your request"));
        const std::string page = log("openUrl").at(0).url;
        EXPECT_THAT(printed, Contains(HasSubstr("open it by hand: " + page)));
        tap("OK");
        EXPECT_EQ(topPopup(), "");
    }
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
