/*
 * Walks the visitor through the online screens and photographs them on the way. The tours begin
 * with arriveOnline, which fills the backend before the app starts, and some then sign in, at the
 * point where the account should begin to matter. The waits between steps give requests and
 * animations time to finish, so the order of steps and their lengths decide what a photograph
 * shows.
 */
#include "core/Core.h"
#include "core/SceneManager.h"
#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "gallery/Community.h"
#include "gallery/Tours.h"
#include "gallery/Visitor.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/widgets/PopupLogin.h"
#include "plugins/Plugins.h"
#include "plugins/signin/PageByHand.h"
#include "screens/community/challenge/PopupTopChallenge.h"
#include "screens/community/portal/PopupPublishSong.h"
#include "support/BowPlayer.h"

namespace virelle::test {

namespace {

// The answers are registered before the arrival, so that requests made during the start already
// find them. The challenge is then asked for explicitly, and the short wait lets its answer come
// in.
void arriveOnline(Visitor& visitor, const std::string& scene, std::any params = {}) {
    serveCommunity(visitor);
    visitor.arriveIn(scene, std::move(params));
    visitor.services().online.parseCloud.getNowChallengeHighScore();
    visitor.wait(100ms);
}

void openChallenge(Visitor& visitor) {
    // The signal carries the name of the current scene, read at the moment of the call.
    visitor.services().core.sceneManager.gotoChallengeScene.emit(visitor.look().scene);
    visitor.wait(4s);
}

void challenge(Visitor& visitor) {
    arriveOnline(visitor, sceneNames::playWithChords);
    Services& services = visitor.services();
    visitor.view().add<PopupTopChallenge>(services.core, services.online).show();
    visitor.wait(1s);
    visitor.photograph("challenge-invitation");
    visitor.back();
    openChallenge(visitor);
    visitor.photograph("challenge-signed-out");
    visitor.back();

    // Comes only after the signed-out photograph, as the account stays for the rest of the tour.
    signIn(visitor);
    // 2990 lies between the served scores of Player 2 (3150 - 140 = 3010) and of Player 3 (2940),
    // the account that signIn uses. The run thus beats the player's own served score without
    // changing the rank.
    const ChallengeRunResult run{
        .score = 2990, .star = 3, .songId = challengeSong, .rewardExp = 50};
    scenes().openScene(sceneNames::dailyChallengeResult,
                       {.params = DailyChallengeParams{sceneNames::playWithChords, run}});
    visitor.wait(2500ms);
    visitor.photograph("challenge-run");
    visitor.wait(8s);
    visitor.photograph("challenge-run-end");
}

void reward(Visitor& visitor) {
    arriveOnline(visitor, Player::blankScene);
    signIn(visitor);
    completeYesterdaysChallenge(visitor);
    // The request in arriveOnline went out before there was an account, so it is made again now
    // that yesterday's song is noted in it.
    visitor.services().online.parseCloud.getNowChallengeHighScore();
    visitor.wait(100ms);
    openChallenge(visitor);
    visitor.photograph("challenge-reward");
    visitor.tap("CLAIM REWARD", 1500ms);
    visitor.photograph("challenge-reward-claimed");
}

void ranking(Visitor& visitor) {
    arriveOnline(visitor, sceneNames::playFun, Visitor::playing(challengeSong));
    signIn(visitor);
    BowPlayer(visitor).playToEnd();
    // The end of the song does not bring up the popup at a fixed time, so the tour waits for it by
    // name before it looks for the button.
    visitor.waitUntil([&] { return visitor.topPopup() == "NewSongUnlock"; });
    visitor.wait(2s);
    visitor.tapText(StringKey::OPTION_OK, 4s);
    visitor.photograph("result-signed-in");
}

void leaderboard(Visitor& visitor) {
    arriveOnline(visitor, Player::blankScene);
    // With 2900 points the visitor's record falls between Player 3 (2940) and Player 4 (2870).
    // This tour does not sign in.
    visitor.services().online.parseCloud.updateSongRecord(
        {challengeSong, Instrument::Violin, 2900, 2});
    scenes().openOverlay(sceneNames::globalLeaderboard,
                         {.params = LeaderboardParams{challengeSong}});
    visitor.wait(1500ms);
    visitor.photograph("leaderboard");
    visitor.tapText(StringKey::BUTTON_SHARE);
    visitor.photograph("leaderboard-share-question");
    visitor.tapText(StringKey::OPTION_NO);
    visitor.photograph("leaderboard-share-name");
    visitor.tap("Type here...");
    // The served boards end at Player 20, so this name is not taken from them.
    visitor.type("Player 21");
    // No pause after this tap: waitFor starts watching at once for the sharing background. The
    // tour then waits for the file itself, since keep needs it on disk.
    visitor.tapText(StringKey::LABEL_SHOW_OFF, 0ms);
    visitor.waitFor("sharing_bg.png");
    const Path picture = visitor.documents() / "sharing_picture.png";
    visitor.waitUntil([&] { return std::filesystem::exists(picture); });
    visitor.keep(picture, "leaderboard-share-picture");
}

/// What shows when no browser took the sign-in page.
void signInByHand(Visitor& visitor) {
    PageByHand& pages = visitor.services().core.plugins.pageByHand;
    const Scope waiting;
    const std::string url =
        "http://127.0.0.1:8080/auth?response_type=code&client_id=virelle"
        "&redirect_uri=http%3A%2F%2F127.0.0.1%3A41873%2F&scope=openid%20profile"
        "&state=5f0c2a9be14d73a86c1f0e2d9b7a4c3e81f6a0d2c5b9e7f3a1d8c6b4e2f0a9c7"
        "&code_challenge=Q3m8xV1tZp0sK7dN4wR9yL2cF6hJ5gB8aE1uT0oI3nM"
        "&code_challenge_method=S256";
    // The offer is made directly, without a sign-in behind it, and the callback for its end does
    // nothing. Its patience of five minutes outlasts the photograph, and giveUp then ends it so
    // that the portal tour can go on.
    pages.offer({.url = url, .patience = 5min}, waiting, {waiting, [] {}});
    visitor.wait(1s);
    visitor.photograph("sign-in-by-hand");
    pages.giveUp();
    visitor.wait(1s);
}

void portal(Visitor& visitor) {
    arriveOnline(visitor, sceneNames::playFun, Visitor::playing(challengeSong));
    visitor.view().add<PopupLogin>(visitor.services().online).show();
    visitor.wait(1s);
    visitor.photograph("sign-in");
    visitor.back();
    signInByHand(visitor);
    visitor.chooseFromMenu("ic_community.png");
    visitor.photograph("portal");
    visitor.view().add<PopupPublishSong>(visitor.services().ui, {.songTitle = "First take"}).show();
    visitor.wait(1s);
    visitor.photograph("portal-publish");
}

} // namespace

std::vector<Tour> communityTours() {
    return {{"challenge", challenge},
            {"reward", reward},
            {"ranking", ranking},
            {"leaderboard", leaderboard},
            {"portal", portal}};
}

} // namespace virelle::test
