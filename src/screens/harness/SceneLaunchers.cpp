#include "core/Core.h"
#include "core/SceneNames.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"
#include "screens/community/translation/CommunitySource.h"
#include "screens/harness/Harness.h"
#include "screens/harness/Launchers.h"
#include "ui/Ui.h"

namespace virelle {

namespace {

/// In memory only: what the harness opens must not change what the app finds at its next start.
void markFirstRunOver(Harness& harness, bool andTutorialsShown) {
    ApplicationSettings& settings = harness.services().core.settings;
    settings.runAppFirstTime = true;
    settings.showTutorialPlayFun = true;
    if (andTutorialsShown) {
        settings.showTutorialPlayNote = true;
        settings.showVideoHowToPlay = true;
    }
}

void funMode(Harness& harness) {
    markFirstRunOver(harness, true);
    scenes().openScene(sceneNames::playFun);
}

void midiList(Harness& harness) {
    markFirstRunOver(harness, false);
    scenes().openScene(sceneNames::midiList,
                       {.effect = SceneEffect::SlideLeft,
                        .time = 400ms,
                        .params = MidiListParams{.previousScene = sceneNames::playFun}});
}

void openChallengeResult() {
    const ChallengeRunResult result{
        .score = 1234, .star = 2.5, .songId = "ode_to_joy.rmid", .rewardExp = 10};
    scenes().openScene(
        sceneNames::dailyChallengeResult,
        {.effect = SceneEffect::SlideLeft,
         .time = 300ms,
         .params = DailyChallengeParams{.previousScene = sceneNames::playFun, .result = result}});
}

void dailyChallenge(Harness& harness) {
    Online& online = harness.services().online;
    if (online.challenge.nowChallengeHighScore && online.challenge.lastChallengeHighScore)
        return openChallengeResult();
    Ui& ui = harness.services().ui;
    ui.dialog.showActivityIndicator("Please wait...");
    online.parseCloud.getNowChallengeHighScore(harness, [&online, &ui] {
        ui.dialog.hideActivityIndicator();
        if (online.challenge.nowChallengeHighScore)
            return openChallengeResult();
        ui.dialog.show({.title = "Error",
                        .body = "An error occurred while processing your request",
                        .buttons = {"OK"}});
    });
}

void olderLeaderboard(Harness&) {
    const RankRow row{.user = {.facebookId = "7", .displayName = "Alex Morgan"}, .score = 1234};
    scenes().openScene(
        sceneNames::leaderBoard,
        {.params = LeaderBoardParams{.title = "Test title song", .rankData = {row}}});
}

void sharedSongsPortal(Harness&) {
    scenes().openScene(sceneNames::sharePortal);
}

/// The list that the answer brings is the one the scene shows; an answer that failed opens
/// nothing.
void translationCommunity(Harness& harness) {
    auto& source = harness.keep<CommunitySource>(harness.services().online);
    source.getTopTranslationByLang("vi", harness, [](bool isError) {
        if (isError)
            return;
        scenes().openScene(sceneNames::translationByLanguage,
                           {.effect = SceneEffect::SlideLeft,
                            .time = 200ms,
                            .params = TranslationParams{.language = "vi"}});
    });
}

void songList(Harness&) {
    scenes().openScene(sceneNames::testScene,
                       {.params = TestSceneParams{.nextScene = sceneNames::newChords}});
}

} // namespace

std::vector<Launcher> sceneLaunchers() {
    return {
        {"fun-mode", funMode},
        {"midi-list", midiList},
        {"daily-challenge", dailyChallenge},
        {"older-leaderboard", olderLeaderboard},
        {"shared-songs-portal", sharedSongsPortal},
        {"translation-community", translationCommunity},
        {"song-list", songList},
    };
}

} // namespace virelle
