/*
 * Plays the daily challenge from end to end: players sign in, bow a song, compare places and claim
 * rewards on the next day, all against a local backend. One running app at a time serves the
 * players in turn; starting it under another name switches documents and credentials, while the
 * backend keeps the standings they share. App and backend must agree on the date, so both are
 * moved together.
 */
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/challenge/ChallengeFixture.h"
#include "support/BowPlayer.h"
#include "support/LocalBackend.h"

#include <nlohmann/json.hpp>

namespace virelle::test {
namespace {

/// Two players, each with documents and credentials of their own, against the real backend.
class ChallengeStoryTest : public ChallengeFixture {
protected:
    ChallengeStoryTest() {
        // A short song, whichever the date would pick.
        backend.request("PUT", "classes/ChallengeSong/" + challengeRow(),
                        {{"songId", "twinkle_twinkle.rmid"}});
    }

    // The song is requested before the class is read, because results[0] needs a row to exist.
    std::string challengeRow() {
        backend.call("getChallengeSong", Json::object());
        return backend.request("GET", "classes/ChallengeSong", {})["results"][0]["objectId"];
    }

    // Reaches the challenge through the menu, as a player would, and not by opening the scene
    // directly.
    void openChallengeAs(const std::string& name) {
        Launch launch{.scene = "PlayFun", .settings = skipTutorial};
        launch.options = [this, name](AppOptions& app) {
            app.platform.deployment = backend.deployment();
            app.platform.folders.documents = documents() / name;
            auto& credentials = credentialsOf[name];
            // The store is created at a player's first launch and shared with later ones, so a
            // sign-in survives until that name is opened again.
            if (!credentials)
                credentials = std::make_shared<MemoryCredentialStore>();
            app.credentials = credentials;
        };
        start(launch);
        wait(settleTime);
        back();
        tap("ic_setting.png");
        tap("ic_trophy.png", 2500ms);
    }

    void signInAndPlay(const std::string& name, const std::string& provider, Milliseconds dawdle) {
        tap("CHALLENGE");
        tap("Yes");
        tap(provider);
        backend.signIn(log("openUrl").back().url, name);
        waitForScene("PlayFun");
        BowPlayer violinist(*this);
        // Pauses after each of the first ten notes, which costs points. Ann dawdles for a second
        // each time and Ben not at all, so that he overtakes her; with 0 ms the loop is skipped.
        for (int note = 0; note < 10 && dawdle > 0ms; ++note) {
            violinist.playNextNote();
            wait(dawdle);
        }
        violinist.playToEnd();
        waitForScene(challengeScene);
    }

    int expOnBackend(const std::string& name) {
        const Json users = backend.request("GET", "users", {});
        for (const Json& user : users["results"]) {
            if (user["displayName"] == name)
                return user["exp"];
        }
        // No sum of experience is negative, so an unknown name fails the comparison.
        return -1;
    }

    LocalBackend backend{date};
    std::map<std::string, std::shared_ptr<MemoryCredentialStore>> credentialsOf;
};

TEST_F(ChallengeStoryTest, TwoPlayersCompeteAndClaimTheirRewardsTheNextDay) {
    openChallengeAs("Ann");
    EXPECT_TRUE(sees("No scores yet. Be the first!"));
    signInAndPlay("Ann", "Facebook Connect", 1s);
    waitFor("CHALLENGE", 15s);
    EXPECT_TRUE(seesRow("1", "Ann"));
    const int annsRun = exp();
    EXPECT_GT(annsRun, 0);

    openChallengeAs("Ben");
    signInAndPlay("Ben", "Sign In Using G+", 0ms);
    waitFor("CHALLENGE", 15s);
    EXPECT_TRUE(seesRow("1", "Ben"));
    EXPECT_TRUE(seesRow("2", "Ann"));
    const int bensRun = exp();

    quit();
    // The assignment moves the app's date and hands the same value to the backend. The app has
    // quit before, so no scene sees the day change.
    backend.setDate(date += day);
    // Ben finished first and gets 1000, Ann second and gets 500.
    for (const auto& [name, run, reward] :
         {std::tuple("Ann", annsRun, 500), std::tuple("Ben", bensRun, 1000)}) {
        SCOPED_TRACE(name);
        openChallengeAs(name);
        EXPECT_TRUE(seesRow(std::to_string(reward) + " EXP", "CLAIM REWARD"));
        tap("CLAIM REWARD");
        waitFor("CHALLENGE");
        EXPECT_TRUE(sees("No scores yet. Be the first!"));
        back(1s);
        EXPECT_EQ(topPopup(), "NewSongUnlock");

        // A second launch proves that the claim was stored: no reward is offered again, and the
        // device and the backend hold the same sum.
        openChallengeAs(name);
        EXPECT_TRUE(sees("Today's challenge"));
        EXPECT_EQ(exp(), run + reward);
        EXPECT_EQ(expOnBackend(name), run + reward);
    }
}

TEST_F(ChallengeStoryTest, ASignInThatOutlastsTheChallengeStartsNoSongButShowsInTheMenu) {
    openChallengeAs("Ann");
    tap("CHALLENGE");
    tap("Yes");
    tap("Facebook Connect");
    const std::string page = log("openUrl").back().url;
    back(1500ms);
    // Closes whatever popups are still open, so that the sign-in finishes with the player back in
    // the menu.
    while (!topPopup().empty())
        back();
    backend.signIn(page, "Ann");
    waitUntil([this] { return services().online.user.isSignedInUser(); });
    wait(settleTime);
    EXPECT_EQ(look().scene, "PlayFun");
    // The sign-in had been asked for in order to play, but the wish to play must have lapsed with
    // the challenge.
    EXPECT_FALSE(sees("Twinkle, Twinkle, Little Star"));

    tap("ic_setting.png");
    EXPECT_TRUE(sees("Ann"));
}

} // namespace
} // namespace virelle::test
