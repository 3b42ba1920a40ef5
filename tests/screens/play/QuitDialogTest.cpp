/*
 * Opens the QuitDialog with and without other apps to advertise and checks which taps end the app.
 * The exit is read from the driver and the page that was opened from the log. Without other apps
 * just Yes leads out; with them, the banner and the "Other apps" button open their page and end
 * the app as well.
 */
#include "screens/controls/QuitDialog.h"

#include "screens/Services.h"
#include "support/ScreenTest.h"

namespace virelle::test {
namespace {

class QuitDialogTest : public ScreenTest {
protected:
    QuitDialog& open() {
        auto& dialog = view().add<QuitDialog>(services());
        dialog.show();
        wait(settleTime);
        return dialog;
    }

    // Two apps are enough to show that the banner does not repeat: with each change it has to
    // switch to the other one.
    void startWithOtherApps() {
        start({.options = [](AppOptions& options) {
            Deployment& deployment = options.platform.deployment;
            deployment.links.publisherStorePage = "https://example.org/all";
            deployment.otherApps = {{.name = "Harp", .storePage = "https://example.org/Harp"},
                                    {.name = "Lute", .storePage = "https://example.org/Lute"}};
        }});
    }

    // Answers "Lute" whenever Harp is not seen, so it tells something only after
    // startWithOtherApps() and with the dialog open.
    std::string shownApp() const { return sees("Harp") ? "Harp" : "Lute"; }
};

TEST_F(QuitDialogTest, WithoutOtherAppsOnlyYesEndsTheApp) {
    start();
    open();
    EXPECT_FALSE(sees("Other apps"));
    // With no app to show, the banner leads nowhere: the dialog has to stay, or there would be no
    // "No" to tap next.
    tap("quit_banner.png");
    tap("No");
    open();
    back();
    EXPECT_EQ(topPopup(), "");
    EXPECT_FALSE(driver().hasExited());

    open();
    tap("Yes");
    EXPECT_TRUE(driver().hasExited());
}

TEST_F(QuitDialogTest, TheBannerNeverRepeatsAndLeadsToTheAppThatItShows) {
    startWithOtherApps();
    QuitDialog& dialog = open();
    for (int turn = 0; turn < 6; ++turn) {
        const std::string before = shownApp();
        dialog.changeBanner();
        EXPECT_NE(shownApp(), before);
    }
    // Read again after the last change, as the tap must lead to the app shown now.
    const std::string app = shownApp();
    tap(app);
    EXPECT_EQ(log("openUrl").at(0).url, "https://example.org/" + app);
    EXPECT_TRUE(driver().hasExited());
}

TEST_F(QuitDialogTest, OtherAppsOpensThePublishersPageOnTheWayOut) {
    startWithOtherApps();
    open();
    tap("Other apps");
    EXPECT_EQ(log("openUrl").at(0).url, "https://example.org/all");
    EXPECT_TRUE(driver().hasExited());
}

} // namespace
} // namespace virelle::test
