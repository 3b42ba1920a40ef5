/*
 * Signs players in with Google and Facebook while the test plays the browser. When the app opens a
 * sign-in page, the fixture's hook stores the address in platform.openedUrls and tells the app
 * whether a browser took it. comeBackFromBrowser then requests the redirect of a stored address,
 * and the app turns to the scripted server for the player's data. Tests pick pages by their order
 * of opening and use runFrames to pass the waiting time.
 */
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
    explicit BrowserSignInTest(bool hasBrowser = true)
        : OnlineTest([this, hasBrowser](PlatformOptions& options) {
              options.debugMode = true;
              options.openUrl = [this, hasBrowser](const std::string& url,
                                                   const UrlOpener::Opened& opened) {
                  // Stored before the verdict is given, so a page that no browser took can still
                  // be found and opened by the test.
                  platform.openedUrls.push_back(url);
                  opened(hasBrowser);
              };
          }) {
        // The credentials served here begin with "secret-", the text that the last test searches
        // for in logs and files; a new one without it would slip past that search.
        serve("/token", {{"access_token", "secret-token"}, {"server_code", "secret-server-code"}});
        serve("/userinfo", {{"sub", "1"}, {"name", "Ann"}});
        server.on(
            "/parse/users",
            {.status = 201, .body = R"({"objectId": "new", "sessionToken": "secret-session"})"});
    }

    /// Whether the app's listener answered the browser.
    bool comeBackFromBrowser(const std::string& openedUrl) {
        bool isAnswered = false;
        platform.network.request(
            {.url = redirectFrom(openedUrl, "secret-code")}, *this,
            [&](const HttpResponse& response) { isAnswered = response.isSuccess(); });
        settle();
        settle();
        return isAnswered;
    }
};

/// No app on the device takes the sign-in page: the player opens it by hand.
struct SignInByHandTest : BrowserSignInTest {
    SignInByHandTest() : BrowserSignInTest(false) {
        serve("/graph/me", {{"id", "2"}, {"name", "Bo"}});
    }

    struct WayIn {
        std::string player;
        std::function<void(const LoginCallbacks&)> login;
    };

    std::vector<WayIn> waysIn() {
        return {{"Ann", [this](const LoginCallbacks& then) { cloud.loginGoogle(then); }},
                {"Bo", [this](const LoginCallbacks& then) { cloud.loginFacebook(then); }}};
    }

    static constexpr char failure[] = "An error occurred while processing your request";
};

TEST_F(SignInByHandTest, ThePageOpenedByHandWithinItsTimeSignsThePlayerIn) {
    for (const WayIn& way : waysIn()) {
        SCOPED_TRACE(way.player);
        int logins = 0;
        way.login({.loginCallback = {*this, [&] { ++logins; }}});
        // Ten seconds short of five minutes the page is still offered; the next test steps one
        // second past and finds the error, so the two pin the limit in between.
        runFrames(4min + 50s);
        const std::string page = platform.openedUrls.back();
        EXPECT_TRUE(shows(page));
        EXPECT_FALSE(shows(failure));

        comeBackFromBrowser(page);
        runFrames(1s);
        EXPECT_EQ(logins, 1);
        EXPECT_EQ(user.userData.displayName, way.player);
        EXPECT_TRUE(ui.showPopup.isEmpty()) << "neither the page nor a wait is left on screen";
    }
}

TEST_F(SignInByHandTest, AfterItsTimeThePageEndsInTheUsualError) {
    for (const WayIn& way : waysIn()) {
        SCOPED_TRACE(way.player);
        way.login({});
        runFrames(5min + 1s);
        const std::string page = platform.openedUrls.back();
        EXPECT_FALSE(shows(page));
        EXPECT_TRUE(shows(failure));
        ui.showPopup.handleBackKey();
        runFrames(1s);
        EXPECT_TRUE(ui.showPopup.isEmpty());

        // A return this late must change nothing: no player is signed in, and the check after the
        // loop shows that no code was exchanged at /token.
        comeBackFromBrowser(page);
        EXPECT_FALSE(user.isSignedInUser());
    }
    EXPECT_THAT(requestsTo("/token"), IsEmpty());
}

TEST_F(BrowserSignInTest, ThePlayerCanGiveUpWaitingForGoogle) {
    const Action waysOut[] = {[this] { ui.showPopup.handleBackKey(); },
                              [] { click(boundsOfText("Cancel").center()); }};
    for (const Action& giveUp : waysOut) {
        cloud.loginGoogle({});
        runFrames(500ms);
        giveUp();
        EXPECT_FALSE(ui.dialog.indicatorInFocus());
        EXPECT_FALSE(comeBackFromBrowser(platform.openedUrls.back())) << "the listener has gone";
        // Longer than the five-minute wait, so an error left over from the cancelled sign-in would
        // have shown by now.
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
    // Pages are numbered by opening: 1 is Google's, 0 the abandoned Facebook one. The late
    // Facebook return finds a profile for Bo ready, yet Ann must stay signed in.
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
    // These two matches prove that the log and the player's data were gathered; with an empty
    // string the search for "secret-" would pass without testing anything.
    EXPECT_THAT(kept, HasSubstr("POST users"));
    EXPECT_THAT(kept, HasSubstr("Ann"));
    EXPECT_THAT(kept, Not(HasSubstr("secret-")));
    // The session token does outlast the sign-in, but in the credentials plugin and not in a file
    // searched above.
    EXPECT_EQ(plugins.credentials.load("backend.session"), "secret-session");
}

} // namespace
} // namespace virelle::test
