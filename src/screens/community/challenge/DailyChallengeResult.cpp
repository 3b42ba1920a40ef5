/*
 * Runs the scene for yesterday's reward and today's challenge. Creation works out the experience
 * from a run, builds the page and picks what it shows; entering then plays the run's show or the
 * plain entrances. A claim plays a show of its own, which turns the same page to today. Flags tell
 * whether the page stands for today, hold back leaving during the entrances, and let only one
 * departure begin. The scene is dropped once it has been left.
 */
#include "screens/community/challenge/DailyChallengeResult.h"

#include "core/Core.h"
#include "core/ErrorGuard.h"
#include "core/RuntimeState.h"
#include "core/SceneNames.h"
#include "core/Utilities.h"
#include "core/songs/DailySong.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneAdapter.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/AnalyticsClient.h"
#include "screens/Services.h"
#include "screens/community/challenge/ActionRow.h"
#include "screens/community/challenge/ChallengePage.h"
#include "screens/community/challenge/ClaimShow.h"
#include "screens/community/challenge/RewardPanel.h"
#include "screens/community/challenge/RunShow.h"
#include "screens/community/challenge/SongHeader.h"
#include "screens/community/challenge/StandingsPanel.h"
#include "screens/fun/result/NewSongUnlock.h"
#include "screens/fun/result/RewardBackdrop.h"
#include "screens/play/PlayProtocol.h"
#include "screens/play/PopupController.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"

#include <utility>

namespace virelle {

namespace {

constexpr char guardLabel[] = "Scene DailyChallenge";

// Runs from the popup queue, perhaps after the challenge scene is gone, so the popup lies on the
// stage and uses nothing of that scene. The game is looked up only when a song is picked.
void showLevelUp(Services& services) {
    auto& popup = stage().add<NewSongUnlock>(services);
    popup.selectSong.connect(popup, [](const SongRecord& song) {
        if (auto* game = scenes().currentAs<PlayProtocol>())
            game->selectSong({.song = song});
    });
    popup.show();
}

} // namespace

// The key counts as handled even when hide refuses to leave.
bool DailyChallengeResult::onKeyEvent() {
    hide();
    return true;
}

void DailyChallengeResult::sceneCreated(const SceneEvent& event) {
    inFocus = true;
    const auto* given = event.paramsAs<DailyChallengeParams>();
    const DailyChallengeParams params = given ? *given : DailyChallengeParams{};
    m_previousScene = params.previousScene;

    guarded("sceneCreated", [&] {
        // Comes before the page, because the run's show needs the gain and the previous scene
        // should learn of a new level at once.
        const ExpGain gain = params.result ? grantRunExp(*params.result) : ExpGain{};
        if (gain.isLevelUp())
            updateInfoInPreviousScene();

        addPage();
        // Fills the page with yesterday's challenge in any case, since this also finds out whether
        // there is a reward to claim. If there is none, or the player comes from a run, today's
        // challenge then takes its place.
        const bool canClaim = showPreviousChallenge();
        if (params.result)
            m_runShow = m_page->add<RunShow>(m_services, *m_page, *params.result, gain);
        if (canClaim && !params.result)
            m_page->standings.addLeaderboardRowItems(
                m_services.online.challenge.lastChallengeHighScore.value());
        else
            showTodayChallenge();
    });
}

void DailyChallengeResult::sceneWillEnter(const SceneEvent&) {
    inFocus = true;
    // Yesterday's page is left alone, as a refresh would put today's song and rows on it.
    if (m_isTodayChallenge)
        refreshStandings();
}

void DailyChallengeResult::sceneEntered(const SceneEvent&) {
    m_services.core.state.showChallengeScene = getDayOfYear(m_services.platform.calendar);
    ErrorGuard& guard = m_services.core.guard;
    if (m_runShow)
        return runSteps(m_runShow->steps(), guard, guardLabel, *this);
    // Empty if creation broke off before the page was added.
    if (!m_page)
        return;

    // Keeps hide from leaving until the last entrance is done. Only then is the automatic claim
    // tried, with its button in place.
    m_lockTouch = true;
    runSteps({m_page->zoomInSongInfo(), m_page->flyUpRewardContentGroup(),
              m_page->flyUpLeaderboardGroup(), m_page->flyInButtonGroup()},
             guard, guardLabel, *this, [this] {
                 m_lockTouch = false;
                 collectRewardIfAsked();
             });
}

void DailyChallengeResult::sceneWillExit(const SceneEvent&) {
    inFocus = false;
}

void DailyChallengeResult::sceneExited(const SceneEvent&) {
    scenes().dropScene(name());
}

void DailyChallengeResult::addPage() {
    m_page = view().add<ChallengePage>(m_services);
    // The point is in the page's unscaled coordinates, but the backdrop lies in the view, outside
    // the page's scale.
    const Point raysCentre = m_page->layout.belowAuthor(0.4) * m_page->layout.scale;
    view().add<RewardBackdrop>(raysCentre).toBack();

    m_page->backPressed.connect(*this, [this] { hide(); });
    m_page->claimPressed.connect(*this,
                                 [this] { guarded("claimReward", [this] { claimReward(); }); });
    m_page->challengePressed.connect(*this, [this] {
        if (m_services.online.user.isSignedInUser())
            guarded("playChallengeSong", [this] { playChallengeSong(); });
        else
            suggestSignIn();
    });
}

// Tells whether there is a reward to claim. A second place gives index 1 and 500 EXP. Without
// standings or a known song the row reads 0 EXP and its button is disabled. The amount is kept for
// claimReward.
bool DailyChallengeResult::showPreviousChallenge() {
    const User& user = m_services.online.user;
    const auto& previous = m_services.online.challenge.lastChallengeHighScore;
    const SongRecord* song = songOf(previous);
    const auto reward = song ? earnedReward(*previous, user) : std::nullopt;
    const bool canClaim = reward && user.canClaimChallengeSongReward(previous);
    m_rewardExp = reward ? challengeRewards.at(*reward).exp : 0;

    m_page->title.setText(m_services.ui.getString(StringKey::TITLE_YESTERDAY_CHALLENGE));
    m_page->song.setSong(song);
    m_page->createRewardGroup(m_rewardExp, canClaim);
    m_page->rewards.addContentGroupItems(reward);
    return canClaim;
}

// If today's song is not known, the page keeps what it shows and is not marked as today's.
void DailyChallengeResult::showTodayChallenge() {
    const SongRecord* song = getNowChallengeSong();
    if (!song)
        return;
    markAsToday();
    m_page->song.setSong(song);
    m_page->rewards.addContentGroupItems(std::nullopt);
    m_page->createTodayChallengeGroup();
    m_page->standings.showTodayChallengeLeaderboard();
}

void DailyChallengeResult::markAsToday() {
    m_isTodayChallenge = true;
    m_page->title.setText(m_services.ui.getString(StringKey::TITLE_TODAY_CHALLENGE));
}

void DailyChallengeResult::refreshStandings() {
    // The reply may come when the scene is already on its way out, so the focus is checked then
    // and not at the request.
    m_services.online.parseCloud.getNowChallengeHighScore(*this, [this] {
        // After a run the list is redrawn by the show, once the player's row has climbed.
        if (!inFocus || m_runShow)
            return;
        // The day may have turned since the standings were loaded.
        m_page->song.setSong(getNowChallengeSong());
        m_page->standings.showTodayChallengeLeaderboard();
    });
}

void DailyChallengeResult::collectRewardIfAsked() {
    // The order matters: on today's page the request is not touched, while on yesterday's it is
    // read and cleared in one go, so that it works once.
    if (m_isTodayChallenge ||
        !std::exchange(m_services.core.state.autoCollectChallengeReward, false))
        return;
    // Pressed as if by the player, so the claim takes the usual way through claimPressed. A
    // disabled button means that there is nothing to claim.
    if (ActionZoomButton& button = m_page->actionRow().button(); button.isEnabled())
        button.fingerPress();
}

void DailyChallengeResult::claimReward() {
    // Disabled before all else, so that a second press cannot claim the same reward again.
    m_page->actionRow().button().setEnabled(false);
    const SongRecord* todaysSong = getNowChallengeSong();
    if (!todaysSong)
        return;

    Online& online = m_services.online;
    const ChallengeStandings& previous = online.challenge.lastChallengeHighScore.value();
    // Must come before the claim is sent, because it takes the player's present experience as the
    // amount before the gain.
    const ExpGain gain = announceGain(m_rewardExp);
    online.parseCloud.claimChallengeReward(previous.startTime, previous.songId, m_rewardExp);
    m_services.plugins.analyticsClient.logEvent("Claim Reward", previous.songId, "none");
    updateInfoInPreviousScene();

    // Title and flag change at once; the song, the rows and the action row follow in the steps of
    // the show.
    markAsToday();
    auto& show = m_page->add<ClaimShow>(online, *m_page, gain);
    runSteps(show.steps(*todaysSong), m_services.core.guard, guardLabel, *this);
}

// A known amount before the run means that the experience was given already, so the gain is only
// worked out for display. Otherwise announceGain has to read the old amount before updateExp is
// called.
ExpGain DailyChallengeResult::grantRunExp(const ChallengeRunResult& run) {
    const ExpGain gain = announceGain(run.rewardExp, run.expBefore);
    if (!run.expBefore)
        m_services.online.parseCloud.updateExp(run.rewardExp);
    return gain;
}

// With 900 before and a gain of 200, it compares the levels at 900 and 1100, and queues the popup
// if the second is higher.
ExpGain DailyChallengeResult::announceGain(int amount, std::optional<int> expBefore) {
    expBefore = expBefore.value_or(m_services.online.user.getExp());
    const ExpGain gain{amount, getUserLevel(*expBefore), getUserLevel(*expBefore + amount)};
    if (gain.isLevelUp())
        addPopupNewSongToQueue();
    return gain;
}

// Captures the services and not the scene, which may be gone by the time the queue runs this. The
// returned value is kept so that the popup can be withdrawn.
void DailyChallengeResult::addPopupNewSongToQueue() {
    m_queuedLevelUp =
        m_services.queuePopup.insert([&services = m_services] { showLevelUp(services); });
}

void DailyChallengeResult::removePopupNewSongFromQueue() {
    if (m_queuedLevelUp)
        m_services.queuePopup.remove(*m_queuedLevelUp);
}

// After signing in, the player goes straight on to the song, once the previous scene has been told
// of the login.
void DailyChallengeResult::suggestSignIn() {
    const Action onSignedIn = [this] {
        guarded("playChallengeSong", [this] {
            updateInfoInPreviousScene();
            playChallengeSong();
        });
    };
    Ui& ui = m_services.ui;
    const std::string question = ui.getString(StringKey::CONTENT_LOGIN_REQUIRE);
    ui.dialog.ask(StringKey::TITLE_LOGIN_REQUIRE, question, *this, [this, onSignedIn](bool isYes) {
        if (isYes)
            PopupController::showLoginPortal(m_services, view(), {{*this, onSignedIn}});
    });
}

void DailyChallengeResult::playChallengeSong() {
    const SongRecord* todaysSong = getNowChallengeSong();
    if (!todaysSong || m_isLeaving)
        return;
    // Only a song with this mark is noted as completed, which tomorrow's reward depends on.
    SongRecord song = *todaysSong;
    // Compares addresses, not contents; both pointers come from dailySong. If the daily song has
    // changed since the standings were loaded, the mark is false. It is set on a copy, which
    // leaves the shared record as it was.
    song.isDailyFree = m_services.core.dailySong.getDailySong() == todaysSong;

    // Withdrawn so that the level-up popup does not come up over the song. Leaving through hide
    // keeps it in the queue.
    removePopupNewSongFromQueue();
    m_services.plugins.analyticsClient.logEvent("Play Challenge", song.file, "none");
    leaveFor(sceneNames::playFun, {.playSong = song, .inDailyChallenge = true});
    m_services.online.firebase.logEventSelectContent("challenge_song", song.file);
}

void DailyChallengeResult::hide() {
    if (!m_lockTouch && !m_isLeaving && !m_previousScene.empty())
        leaveFor(m_previousScene, {.comebackToScene = true});
}

// The flag is set before the scene change starts, so that neither hide nor playChallengeSong can
// open a second scene during the slide.
void DailyChallengeResult::leaveFor(const std::string& sceneName, PlayParams params) {
    m_isLeaving = true;
    scenes().openScene(
        sceneName, {.effect = SceneEffect::SlideRight, .time = 300ms, .params = std::move(params)});
}

// Does nothing if the previous scene is not found or is not a game, since the cast then gives
// null.
void DailyChallengeResult::updateInfoInPreviousScene() const {
    if (auto* game = dynamic_cast<PlayProtocol*>(scenes().findScene(m_previousScene)))
        game->onLogin();
}

// Gives null when there are no standings, so callers must check before they use the song's fields.
const SongRecord*
DailyChallengeResult::songOf(const std::optional<ChallengeStandings>& challenge) const {
    return challenge ? m_services.core.dailySong.getSongBySongId(challenge->songId) : nullptr;
}

const SongRecord* DailyChallengeResult::getNowChallengeSong() const {
    return songOf(m_services.online.challenge.nowChallengeHighScore);
}

void DailyChallengeResult::guarded(const char* operation, const Action& action) const {
    m_services.core.guard.run(guardLabel, operation, action);
}

} // namespace virelle
