#include "online/Online.h"
#include "online/widgets/PopupLogin.h"
#include "online/widgets/PopupLoginTest.h"
#include "support/ScreenTest.h"
#include "ui/Ui.h"

namespace virelle::test {
namespace {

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
