#include "online/OnlineFixture.h"
#include "support/Browser.h"
#include "support/Frames.h"
#include "support/Gestures.h"

namespace virelle::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

/// A scripted provider and backend that take any player who comes back from the browser.
struct BrowserSignInTest : OnlineTest {
    BrowserSignInTest() : OnlineTest([](PlatformOptions& options) { options.debugMode = true; }) {
        serve("/token", {{"access_token", "secret-token"}, {"server_code", "secret-server-code"}});
        serve("/userinfo", {{"sub", "1"}, {"name", "Ann"}});
        server.on(
            "/parse/users",
            {.status = 201, .body = R"({"objectId": "new", "sessionToken": "secret-session"})"});
    }

    void comeBackFromBrowser(const std::string& openedUrl) {
        platform.network.request({.url = redirectFrom(openedUrl, "secret-code")}, *this, {});
        settle();
        settle();
    }
};

TEST_F(BrowserSignInTest, ThePlayerCanGiveUpWaitingForGoogle) {
    const Action waysOut[] = {[this] { ui.showPopup.handleBackKey(); },
                              [] { click(boundsOfText("Cancel").center()); }};
    for (const Action& giveUp : waysOut) {
        cloud.loginGoogle({});
        runFrames(500ms);
        giveUp();
        EXPECT_FALSE(ui.dialog.indicatorInFocus());
        comeBackFromBrowser(platform.openedUrls.back());
        runFrames(6min);
        EXPECT_TRUE(ui.showPopup.isEmpty());
    }
    EXPECT_THAT(server.requests(), IsEmpty());

    ui.dialog.showActivityIndicator("Downloading...");
    runFrames(500ms);
    ui.showPopup.handleBackKey();
    EXPECT_FALSE(shows("Cancel"));
    EXPECT_TRUE(ui.dialog.indicatorInFocus()) << "other waits have no way out";
}

TEST_F(BrowserSignInTest, AnAbandonedFacebookSignInNeverInterrupts) {
    cloud.loginFacebook({});
    runFrames(6min);
    EXPECT_TRUE(ui.showPopup.isEmpty());

    serve("/graph/me", {{"id", "2"}, {"name", "Bo"}});
    cloud.loginGoogle({});
    comeBackFromBrowser(platform.openedUrls.at(1));
    comeBackFromBrowser(platform.openedUrls.at(0));
    EXPECT_EQ(user.userData.displayName, "Ann");
}

TEST_F(BrowserSignInTest, NothingOfGooglesCredentialsReachesALogOrAFile) {
    std::string kept;
    platform.log.printed.connect(*this, [&](std::string_view line) { kept += line; });
    cloud.loginGoogle({});
    comeBackFromBrowser(platform.openedUrls.at(0));
    ASSERT_TRUE(user.isGoogleUser());
    const Json signUp = Json::parse(requestsTo("/parse/users").at(0).body);
    EXPECT_EQ(signUp.at("authData"),
              (Json{{"google", {{"id", "1"}, {"code", "secret-server-code"}}}}));

    for (const auto& entry : std::filesystem::recursive_directory_iterator(platform.root.path()))
        kept += readFile(entry).value_or("");
    EXPECT_THAT(kept, HasSubstr("POST users"));
    EXPECT_THAT(kept, HasSubstr("Ann"));
    EXPECT_THAT(kept, Not(HasSubstr("secret-")));
    EXPECT_EQ(plugins.credentials.load("backend.session"), "secret-session");
}

} // namespace
} // namespace virelle::test
