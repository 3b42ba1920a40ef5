/*
 * Walks through the ways into and out of the daily challenge: the invitation popup, the settings
 * menu and a notification at launch. The tests act on the running application by tapping texts and
 * images, and then look at the scene, the popups and the stored settings. Answers for the backend
 * have to be in place before the start, because the application asks for them while starting.
 * Tests that call start directly, without startOnline, cover the offline case.
 */
#include "core/Core.h"
#include "core/RuntimeState.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "plugins/Plugins.h"
#include "plugins/push/PushNotifications.h"
#include "screens/Services.h"
#include "screens/challenge/ChallengeFixture.h"
#include "support/BowPlayer.h"

#include <nlohmann/json.hpp>

namespace virelle::test {
namespace {

constexpr char errorText[] = "An error occurred while processing your request";

class ChallengeEntryTest : public ChallengeFixture {
protected:
    // The invitation depends on the song answer registered here, which the fixture doesn't serve
    // by itself. It is set before the launch so that the first request already finds it.
    void startInvited(const std::string& scene = "SelectMode") {
        const Json song{{"songId", todaysSong}, {"startedTime", today}};
        server.on("/parse/functions/getChallengeSong", {.body = Json{{"result", song}}.dump()});
        startOnline({.scene = scene});
        waitFor("PLAY NOW");
        wait(settleTime);
    }

    void chooseChallengeInMenu() {
        // An open popup would take the taps meant for the scene, so all of them are closed first.
        while (!topPopup().empty())
            back();
        tap("ic_setting.png");
        tap("ic_trophy.png");
    }

    const ApplicationSettings& settings() const { return services().core.settings; }
};

TEST_F(ChallengeEntryTest, TheInvitationShowsTheBestSoFarAndCanBePutAside) {
    serveToday({rivals(1)[0], {5, profileOf("Bartholomew Featherstonehaugh")}});
    startInvited();
    EXPECT_TRUE(sees("Ode to Joy"));
    // The two rivals hold the places above the player, who has no score yet and is therefore shown
    // third.
    EXPECT_TRUE(seesRow("Player 1", "1"));
    EXPECT_TRUE(seesRow("Play to pass up ...", "3"));

    tap("OK, GOT IT");
    EXPECT_EQ(topPopup(), "");
    EXPECT_EQ(look().scene, "SelectMode");
    // The flag turns true once the question has been put, so putting the invitation aside leaves
    // the question for later.
    EXPECT_FALSE(settings().askToReceiveNotification);
}

TEST_F(ChallengeEntryTest, TheFirstPlayNowAsksAboutNotificationsAndPlaysWhateverTheAnswer) {
    startInvited();
    tap("PLAY NOW");
    tap("No");
    waitForScene(challengeScene);
    EXPECT_EQ(services().core.state.gotoChallengeFrom, "From Dialog");
    EXPECT_FALSE(services().plugins.push.isSubscribed());
    // Starting again shows that the refusal was stored and didn't just change the running
    // settings.
    restart();
    EXPECT_FALSE(settings().receiveNotification);
    EXPECT_TRUE(settings().askToReceiveNotification);
}

TEST_F(ChallengeEntryTest, TheBackKeyUsesUpTheQuestion) {
    startInvited();
    tap("PLAY NOW");
    // Closes only the question and leaves the invitation open. The question counts as asked, so
    // the next PLAY NOW goes straight to the challenge, with notifications still on.
    back();
    EXPECT_EQ(topPopup(), "PopupTopChallenge");
    tap("PLAY NOW");
    waitForScene(challengeScene);
    EXPECT_TRUE(settings().receiveNotification);
}

TEST_F(ChallengeEntryTest, TheBackKeyDeclinesTheInvitationAndOnlyThenReachesTheScene) {
    startInvited("PlayWithNotes");
    // The first press is used up by the invitation. Only the second reaches the scene and brings
    // up its quit dialog.
    back();
    EXPECT_EQ(look().popups, std::vector<std::string>{});
    back();
    EXPECT_EQ(look().popups, std::vector<std::string>{"QuitDialog"});
}

TEST_F(ChallengeEntryTest, TheSongIsBowedInTheFunModeWhereverThePlayerCameFrom) {
    for (const char* mode : {"PlayWithChords", "PlayWithNotes"}) {
        startOnline({.scene = mode});
        chooseChallengeInMenu();
        wait(2s);
        tap("CHALLENGE");
        waitForScene("PlayFun");
        EXPECT_TRUE(sees("Ode to Joy")) << mode;
        EXPECT_EQ(topPopup(), "") << mode;
    }
}

TEST_F(ChallengeEntryTest, TheWayBackResumesTheFunModeAndRebuildsAnyOther) {
    for (const std::string mode : {"PlayFun", "PlayWithChords", "PlayWithNotes"}) {
        startOnline({.scene = mode});
        // The handle turns false when its scene is destroyed, which tells a resumed scene from a
        // rebuilt one of the same name.
        const Handle<Scene> left = scenes().currentScene();
        chooseChallengeInMenu();
        // This press falls into the entry animation and must have no effect. The button tapped
        // after it is what leads back.
        back(2s);
        EXPECT_EQ(look().scene, challengeScene) << "not during the entry animation";
        tap("btn_back.png");
        EXPECT_EQ(look().scene, mode);
        EXPECT_EQ(static_cast<bool>(left), mode == "PlayFun");
    }
}

TEST_F(ChallengeEntryTest, OfflineTheMenuEndsInAnErrorAndPlayGoesOn) {
    start(BowPlayer::funMode());
    chooseChallengeInMenu();
    EXPECT_TRUE(sees(errorText));
    tap("OK");
    EXPECT_EQ(look().scene, "PlayFun");
    EXPECT_EQ(topPopup(), "");
}

TEST_F(ChallengeEntryTest, OfflineANotificationEndsInTheLastModeHoweverTheErrorIsClosed) {
    // The launches in the loop set no last mode themselves, so the scene they end in comes from
    // what this one stored.
    start({.scene = "",
           .settings = [](SettingValues& stored) { stored.lastMode = "PlayWithChords"; }});
    for (const Action& dismiss : {Action([this] { tap("OK"); }), Action([this] { back(); })}) {
        start({.scene = "",
               .options = [](AppOptions& app) { app.notification = {.type = "new_challenge"}; },
               .isFirstLaunch = true});
        waitFor(errorText);
        wait(settleTime);
        dismiss();
        waitForScene("PlayWithChords");
    }
}

TEST_F(ChallengeEntryTest, ANotificationCollectsTheRewardWithoutATouch) {
    serveYesterday({{900, account}});
    startOnline({.scene = "", .options = [](AppOptions& app) {
                     app.notification = {.type = "challenge_reward",
                                         .actionSelected = "collectReward"};
                 }});
    // startOnline stores the account only after its launch, so this second run is the first that
    // begins with the player known and the reward to collect.
    restart();
    waitFor("CHALLENGE", 15s);
    // The account holds the only record of yesterday, and the reward has arrived without a tap.
    EXPECT_EQ(exp(), 1000);
    back();
    EXPECT_EQ(look().scene, "PlayFun");
}

} // namespace
} // namespace virelle::test
