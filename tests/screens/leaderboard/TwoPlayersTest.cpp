#include "engine/Platform.h"
#include "engine/io/Files.h"
#include "music/SongData.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "support/BowPlayer.h"
#include "support/Browser.h"
#include "support/LocalBackend.h"
#include "support/ScreenTest.h"

#include <gmock/gmock.h>

#include <thread>

namespace virelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr char twinkle[] = "twinkle_twinkle.rmid";
constexpr char ode[] = "ode_to_joy.rmid";

class TwoPlayersTest : public ScreenTest {
protected:
    User& user() const { return services().online.user; }

    void takeNewDevice() {
        quit();
        std::filesystem::remove_all(documents());
    }

    /// From the app's start up to the result page, with any level-up closed.
    void play(const std::string& songId) {
        Launch launch = BowPlayer::funMode(*SongData().getSongById(songId));
        launch.options = [this](AppOptions& options) {
            options.platform.deployment = backend.deployment();
        };
        start(launch);
        BowPlayer(*this).playToEnd();
        passLevelUp();
    }

    void passLevelUp() {
        settle(9s);
        if (topPopup() == "NewSongUnlock")
            tap("OK", 3s);
    }

    /// On a busy machine the server may take longer than the driver waits by itself.
    void settle(Milliseconds time = 1s) {
        for (Milliseconds waited = 0ms; waited < time; waited += 250ms) {
            for (wait(250ms); !services().platform.network.isIdle(); wait(17ms))
                std::this_thread::sleep_for(10ms);
        }
    }

    void signInToShare(const std::string& shareButton, const std::string& provider,
                       const std::string& name) {
        tap(shareButton);
        tap("Yes");
        tap(provider, 1s);
        backend.signIn(log("openUrl").at(0).url, name);
        settle(3s);
    }

    /// The post's text, once its picture has been seen to be the one that was saved.
    std::string postedText() {
        settle();
        const std::string post = log("openUrl").at(0).url;
        EXPECT_TRUE(backend.fetch({.url = queryValue(post, "picture")}).body ==
                    readFile(documents() / "sharing_picture.png"));
        return queryValue(post, "description");
    }

    void openBoardFromSongbook(const std::string& title) {
        tap("Songbook", 1s);
        tap("search_icon.png");
        type(title);
        wait(settleTime);
        tap("rank_icon.png");
        settle();
    }

    LocalBackend backend{date};
};

TEST_F(TwoPlayersTest, SignInSeeEachOtherAndShare) {
    // A new account ends the share, and the next press posts.
    play(twinkle);
    signInToShare("Share", "Facebook Connect", "Ann");
    EXPECT_THAT(log("openUrl"), IsEmpty());
    tap("Share");
    EXPECT_THAT(postedText(), StartsWith("I reached rank 1 "));
    play(ode);
    const int expOfAccount = user().getExp();

    // A guest stands beside her as "Me", and under his name once he has signed in.
    takeNewDevice();
    play(ode);
    openBoardFromSongbook("Ode to");
    EXPECT_TRUE(sees("Ann"));
    EXPECT_TRUE(sees("Me"));
    signInToShare("SHARE", "Sign In Using G+", "Ben");
    EXPECT_TRUE(sees("Ben"));
    EXPECT_FALSE(sees("Me"));
    back(1s);
    EXPECT_THAT(look().popups, ElementsAre("Songbook"));
    play(twinkle);

    // Her account exists, so on another device the share goes on, and the run counts for her.
    takeNewDevice();
    play(twinkle);
    const int expOfRun = user().getExp();
    signInToShare("Share", "Facebook Connect", "Ann");
    EXPECT_THAT(postedText(), StartsWith("I reached rank 2 "));
    EXPECT_EQ(user().getExp(), expOfAccount + expOfRun);

    passLevelUp();
    tap("Your rank: 1");
    settle();
    EXPECT_TRUE(sees("Ben"));
    EXPECT_TRUE(sees("RANK #2 IN DEUTSCHLAND"));
    back();
    EXPECT_FALSE(look().overlay);
    EXPECT_EQ(topPopup(), "PopupResultPlayFun");
}

} // namespace
} // namespace virelle::test
