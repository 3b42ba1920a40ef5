#include "engine/system/Log.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/backend/Session.h"
#include "plugins/credentials/FileCredentialStore.h"
#include "screens/Services.h"
#include "screens/fun/FunModeFixture.h"
#include "support/LocalBackend.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>
#include <thread>

namespace virelle::test {
namespace {

namespace fs = std::filesystem;

constexpr char google[] = "Sign In Using G+";
constexpr char menu[] = "ic_setting.png";
constexpr char panelSignIn[] = "SIGN IN";
constexpr char rankPrompt[] = "Sign in to see your rank";

/// The etude in the fun mode against the real backend, played and signed into as a player does.
class LapsedSessionTest : public FunModeFixture {
public:
    /// Starts, or starts again on what is stored, in the fun mode with the etude.
    void startOnline(std::function<void(AppOptions&)> more = {}) {
        Launch launch = BowPlayer::funMode(etude);
        launch.options = [this, more](AppOptions& options) {
            options.platform.deployment = backend.deployment();
            if (more)
                more(options);
        };
        start(launch);
        finishRequests();
    }

    /// On a busy machine the server may take longer than the driver waits by itself.
    void finishRequests() {
        for (wait(50ms); !services().platform.network.isIdle(); wait(17ms))
            std::this_thread::sleep_for(10ms);
    }

    /// Signs in on the page that the sign-in button in sight opens.
    void signInWith(const std::string& button, const std::string& name = "Ann") {
        tap(button);
        tap(google, 1s);
        backend.signIn(log("openUrl").back().url, name);
        finishRequests();
    }

    /// To the end, and until the result popup has shown the board or the sign-in prompt.
    void playEtude() {
        bow.playToEnd();
        wait(8s);
        finishRequests();
    }

    User& user() const { return services().online.user; }
    Json account() { return backend.request("GET", "classes/_User/" + *user().getUid(), {}); }
    int backendExp() { return account().value("exp", 0); }

    LocalBackend backend{date};
};

TEST_F(LapsedSessionTest, ARecordWithoutItsSessionOffersTheSignInThatBringsTheAccountInStep) {
    const struct {
        const char* player;
        std::function<void(LapsedSessionTest&)> loseSession;
    } ways[] = {
        // No keyring kept it over the restart.
        {"Ann",
         [](LapsedSessionTest& test) {
             test.quit();
             test.credentials().erase(Session::credentialName);
         }},
        // The backend has revoked it, as a sign-out elsewhere does.
        {"Bo",
         [](LapsedSessionTest& test) {
             const std::string session = test.credentials().load(Session::credentialName).value();
             EXPECT_EQ(test.backend.requestAs(session, "POST", "logout", {}).status, 200);
         }},
    };
    for (const auto& [player, loseSession] : ways) {
        SCOPED_TRACE(player);
        quit();
        credentials().erase(Session::credentialName);
        startOnline();
        tap(menu);
        signInWith(panelSignIn, player);
        EXPECT_TRUE(sees(player));
        back();
        playEtude();
        EXPECT_FALSE(sees(rankPrompt));
        const int onePlay = user().getExp();
        EXPECT_GT(onePlay, 0);
        EXPECT_EQ(backendExp(), onePlay);

        loseSession(*this);
        startOnline();
        EXPECT_FALSE(user().isSignedInUser());
        tap(menu);
        EXPECT_TRUE(sees(panelSignIn));
        EXPECT_FALSE(sees(player));
        back();
        playEtude();
        EXPECT_TRUE(sees(rankPrompt));
        EXPECT_EQ(user().getExp(), 2 * onePlay) << "the play is kept on the device";
        EXPECT_EQ(backendExp(), onePlay);

        signInWith("Sign in", player);
        EXPECT_TRUE(user().isSignedInUser());
        EXPECT_FALSE(sees(rankPrompt));
        EXPECT_EQ(backendExp(), 2 * onePlay) << "the sign-in's sync took the play along";
        wait(3s);
        tap("Play again");
        waitUntil([this] { return topPopup().empty(); });
        tap(menu);
        EXPECT_TRUE(sees(player));
        EXPECT_FALSE(sees(panelSignIn));
        back();
        playEtude();
        EXPECT_EQ(user().getExp(), 3 * onePlay);
        EXPECT_EQ(backendExp(), 3 * onePlay);
    }
}

TEST_F(LapsedSessionTest, WithoutAKeyringTheSessionOutlivesARestartInAFileOfThePlayersOwn) {
    // A bus that nobody listens on, and no display to start one on.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/virelle-bus", 1);
    unsetenv("DISPLAY");
    const auto desktopStore = [](AppOptions& options) { options.credentials = nullptr; };
    startOnline(desktopStore);
    tap(menu);
    signInWith(panelSignIn);
    const Path file = documents() / FileCredentialStore::fileName;
    EXPECT_EQ(fs::symlink_status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(credentials().load(Session::credentialName)) << "the test's own store is unused";

    // Meanwhile the account gains on another device, which the quick sign-in brings here.
    backend.request("PUT", "classes/_User/" + *user().getUid(), {{"exp", 300}});
    startOnline(desktopStore);
    EXPECT_TRUE(user().isSignedInUser());
    EXPECT_EQ(user().getExp(), 300);
    tap(menu);
    EXPECT_TRUE(sees("Ann"));
    EXPECT_FALSE(sees(panelSignIn));
    const Log quiet{false};
    const Json sessions = backend.request("GET", "classes/_Session", {}).at("results");
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(FileCredentialStore(file, quiet).load(Session::credentialName),
              sessions[0].at("sessionToken").get<std::string>());
}

} // namespace
} // namespace virelle::test
