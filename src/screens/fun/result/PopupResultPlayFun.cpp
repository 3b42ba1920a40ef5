/*
 * Runs the result page through a chain of steps. The host calls setResult() and then show(); once
 * shown, countUp() counts the score, runEffectFillLevel() slides the card aside for the level
 * ring, and fillRing() ends either in the leaderboard or in the popup of new songs. Each step is
 * handed to the one before it as a completion action, wrapped by guarded(). m_lockTouch keeps
 * leaveFor() from cutting in, and m_reward tells whether the run earns experience at all. A
 * sign-in can enter the chain from the side through processExistedAccount().
 */
#include "screens/fun/result/PopupResultPlayFun.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/ErrorGuard.h"
#include "core/SceneNames.h"
#include "core/language/Localizer.h"
#include "core/score/MaxScores.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "online/Online.h"
#include "online/account/LoginCallbacks.h"
#include "online/account/User.h"
#include "online/country/RegionHelper.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"
#include "screens/community/sharing/PictureSharingHelper.h"
#include "screens/controls/Spotlight.h"
#include "screens/fun/result/LevelRing.h"
#include "screens/fun/result/NewSongUnlock.h"
#include "screens/fun/result/ResultSidebar.h"
#include "screens/fun/result/RewardBackdrop.h"
#include "screens/fun/result/RewardButton.h"
#include "screens/fun/result/RewardColors.h"
#include "screens/fun/result/ScoreCard.h"
#include "screens/fun/result/SongStandings.h"
#include "screens/play/PopupController.h"
#include "sound/Sound.h"
#include "sound/SoundManager.h"
#include "ui/Ui.h"
#include "ui/layout/Align.h"

#include <algorithm>

namespace virelle {

namespace {

// In mdp, from the centre of the page.
constexpr Size pageSize{640, 360};
constexpr double titleY = -146;
constexpr double artistY = -118;
constexpr double sideX = 130;
constexpr double middleY = -2;
constexpr Size buttonSize{160, 42};
// The centres of the buttons lie 190 mdp apart, which leaves gaps of 30 and a row 540 wide on a
// page of 640.
constexpr double buttonPitch = buttonSize.width + 30;
constexpr double buttonsY = 128;

constexpr double largestPageScale = 1.5;
constexpr Milliseconds slideTime = 500ms;
constexpr Milliseconds overlayTime = 300ms;

// A plain factor and not a unit: the page's children are already laid out in mdp, and this is
// applied on top, shrinking the page on a small screen and enlarging it by at most 1.5.
double pageScale() {
    const Bounds screen = screenBounds();
    return std::min({screen.width() / (pageSize.width * mdp),
                     screen.height() / (pageSize.height * mdp), largestPageScale});
}

// Carries no text; setResult() puts it in for each run.
Text::Options heading(Font font, double fontSize, Color color, double y) {
    return {.font = font,
            .fontSize = fontSize * mdp,
            .color = color,
            .y = y * mdp,
            .maxWidth = (pageSize.width - 60) * mdp};
}

} // namespace

PopupResultPlayFun::PopupResultPlayFun(Services& services)
    : Popup(services.ui), m_services(services), m_page(content().add<Group>()),
      m_songTitle(m_page.add<Text>(
          heading(ui().localizer.getFontConfig().bold, 28, rewardColors::gold, titleY))),
      m_songArtist(m_page.add<Text>(heading(Font::System, 14, rewardColors::muted, artistY))),
      m_scoreCard(m_page.add<ScoreCard>(ui())),
      m_sidebar(m_page.add<ResultSidebar>(services.online)) {
    add<RewardBackdrop>(screenBounds().center());
    content().toFront();
    setContent(screenBounds().center());
    m_page.setScale(pageScale());
    // Must precede the first setResult(), which uses m_btnShare unchecked.
    addButtons();
    m_sidebar.setPosition({sideX * mdp, middleY * mdp});
    m_sidebar.viewDetails.connect(*this, [this] { openLeaderboard(); });
    m_sidebar.showPopupLogin.connect(
        *this, guarded("showPopupLogin", &PopupResultPlayFun::showPopupLogin));
    m_scoreCard.starFilled.connect(
        *this, [this] { m_services.sound.soundManager.playSound("star_gain"); });
    onShow.connect(*this, guarded("show", &PopupResultPlayFun::countUp));
    services.online.regionHelper.downloadCountryFlag();
}

// Defined here, where SongStandings and PictureSharingHelper are complete types, as a
// std::unique_ptr needs when it destroys what it holds.
PopupResultPlayFun::~PopupResultPlayFun() = default;

// Rates the score as a share of the song's highest possible one: 45000 of 60000 gives 0.75. A
// maximum that is unknown or zero would leave nothing to divide by, so the average accuracy stands
// in. The cast keeps the division from being cut to a whole number.
ScoreGain PopupResultPlayFun::gainOf(const MaxScores& maxScores, const Result& result) {
    const int maxScore = maxScores.getMaxScore(result.song).value_or(0);
    return getScoreGain(maxScore > 0 ? static_cast<double>(result.score) / maxScore
                                     : result.averageAccuracy);
}

void PopupResultPlayFun::setResult(const Result& result) {
    m_result = result;
    const SongRecord& song = result.song;
    const ScoreGain gain = gainOf(m_services.core.maxScores, result);
    m_scoreInStar = gain.star;
    m_songTitle.setText(song.title);
    m_songArtist.setText(song.author);

    // All three belong to the previous run. The sharing helper was given the leaderboard data of
    // the standings, so it goes before them.
    m_sharing.reset();
    m_reward.reset();
    m_standings.reset();
    // A recorded or shared song leaves m_reward and m_standings empty, and the sequence then stops
    // once the score has been counted.
    if (!song.isRecord && !song.isShared) {
        m_currentLevel =
            m_reward.emplace(m_services.online, gain.rewardExp, result.expBefore).levelBefore();
        m_standings = std::make_unique<SongStandings>(m_services, song.file);
    }
    // share() uses m_standings without a check, and that exists only along with the reward, so the
    // button is enabled on the same condition.
    m_btnShare->alpha = m_reward ? 1 : 0.4;
    m_btnShare->setEnabled(m_reward.has_value());
}

// The popup serves run after run, so what the last one left at the side is cleared and the card
// goes back to the middle. The lock holds from here until the count has ended, or longer if there
// is a reward.
void PopupResultPlayFun::show(Action done) {
    clearSide();
    m_scoreCard.reset();
    m_scoreCard.setPosition({0, middleY * mdp});
    m_isCounting = true;
    m_lockTouch = true;
    Popup::show(std::move(done));
}

void PopupResultPlayFun::hide(Action done) {
    clearSide();
    Popup::hide(std::move(done));
}

bool PopupResultPlayFun::onKeyEvent() {
    // The exchange clears the flag as it reads it, so one opening is closed once. With no
    // leaderboard open the key does nothing, and the page stays.
    if (std::exchange(m_isGlobalLeaderboardShowing, false))
        scenes().closeOverlay(SceneEffect::SlideDown, overlayTime);
    return true;
}

void PopupResultPlayFun::showTutorial() {
    ApplicationSettings& settings = m_services.core.settings;
    // Marks the tutorial as seen while testing it, so it runs on the first call only. Saving
    // before it starts means that it does not come again if the player quits halfway.
    if (std::exchange(settings.tutorialSelectSongBook, true))
        return;
    settings.saveSettings();
    scenes().currentScene()->lockBack = true;

    auto& spotlight = add<Spotlight>();
    spotlight.lift(*m_btnSongBook);
    spotlight.pointAt(m_btnSongBook->contentBounds().center());
    // Connected on behalf of the spotlight, so that the handler goes when the spotlight does and
    // later presses of the button leave lockBack alone.
    m_btnSongBook->performAction.connect(spotlight, [&spotlight] {
        scenes().currentScene()->lockBack = false;
        spotlight.close();
    });
}

void PopupResultPlayFun::addButtons() {
    // Columns run from -1 to 1 around the centre, and the middle one is the primary button.
    const auto addButton = [this](StringKey label, const char* icon, int column, Action action) {
        auto& button =
            m_page.add<RewardButton>({.label = ui().getString(label),
                                      .icon = icon,
                                      .size = {buttonSize.width * mdp, buttonSize.height * mdp},
                                      .isPrimary = column == 0,
                                      .x = column * buttonPitch * mdp,
                                      .y = buttonsY * mdp});
        button.performAction.connect(*this, std::move(action));
        return &button;
    };
    m_btnShare = addButton(StringKey::BUTTON_SHARE, "icon_share.png", -1,
                           guarded("share", &PopupResultPlayFun::share));
    addButton(StringKey::BUTTON_PLAY_AGAIN, "result_shape_rep.png", 0,
              [this] { leaveFor("playAgain", playAgain); });
    m_btnSongBook = addButton(StringKey::BUTTON_SONGBOOK, "result_shape_songbook.png", 1,
                              [this] { leaveFor("selectSongBook", selectSongBook); });
}

void PopupResultPlayFun::countUp() {
    m_scoreCard.countUp(m_result.score, m_scoreInStar,
                        guarded("runEffectFillLevel", &PopupResultPlayFun::runEffectFillLevel));
}

// Reached when the count ends, and again if the data of an existing account arrives after that.
void PopupResultPlayFun::runEffectFillLevel() {
    m_isCounting = false;
    m_lockTouch = m_reward.has_value();
    if (!m_reward || !showState())
        return;
    // On a second pass, the earlier slide and ring have to go before new ones start.
    clearSide();
    transitions().to(m_scoreCard,
                     {.x = -sideX * mdp, .time = slideTime, .easing = Easing::OutQuad});
    m_sidebar.showRing(m_currentLevel, m_reward->exp(), slideTime,
                       guarded("fillRing", &PopupResultPlayFun::fillRing));
}

void PopupResultPlayFun::fillRing() {
    m_services.sound.soundManager.playSound("exp_gain");
    const UserLevel level = getUserLevel(m_services.online.user.getExp());
    // Compares the experience held now with the level the ring started from. Going from 4 to 5
    // takes the first branch, where the lock stays on until the popup of new songs has closed.
    // Staying at 4 only moves the ring, and the buttons are freed at once.
    if (level.level > m_currentLevel.level) {
        m_sidebar.ring().levelUp(level, guarded("showLevelUp", &PopupResultPlayFun::showLevelUp));
        onLogin.emit();
    } else {
        m_lockTouch = false;
        m_sidebar.ring().fillTo(level.fraction,
                                guarded("showLeaderboard", &PopupResultPlayFun::showLeaderboard));
    }
}

void PopupResultPlayFun::showLevelUp() {
    m_services.sound.soundManager.playSound("level_up");
    // Added to the parent, since as a child it would be hidden along with this page.
    auto& popup = parent()->add<NewSongUnlock>(m_services);
    popup.closePopup.connect(*this, [this] {
        m_lockTouch = false;
        // Wrapped and called on the spot, so that a failure here is caught as in the other steps.
        guarded("showLeaderboard", &PopupResultPlayFun::showLeaderboard)();
    });
    popup.selectSong.connect(*this, [this](const SongRecord& song) {
        m_lockTouch = false;
        // The song is copied, because the signal's reference need not last until the page has
        // hidden.
        hide([this, song] { selectSong.emit(song); });
    });
    popup.show();
}

void PopupResultPlayFun::showLeaderboard() {
    m_sidebar.showLeaderboard(*m_standings);
}

void PopupResultPlayFun::openLeaderboard() {
    // Tells onKeyEvent() that there is an overlay to close.
    m_isGlobalLeaderboardShowing = true;
    scenes().openOverlay(sceneNames::globalLeaderboard,
                         {.effect = SceneEffect::SlideUp,
                          .time = overlayTime,
                          .params = LeaderboardParams{m_result.song.file}});
}

// Stops the card where it is without moving it back; show() does that. Cancelling matters in
// hide() too, where the slide would otherwise run on.
void PopupResultPlayFun::clearSide() {
    transitions().cancel(m_scoreCard);
    m_sidebar.clear();
}

// Does nothing while the reward sequence holds the lock or the page is not showing, so a double
// press leaves once. The event is captured by reference, which holds because the callers pass
// signals that are members of this popup.
void PopupResultPlayFun::leaveFor(const char* target, const Signal<>& event) {
    if (m_lockTouch || !showState())
        return;
    m_services.plugins.crashReporter.logEvent("NextSong", {{"Target", target}});
    hide([&event] { event.emit(); });
}

// Kept in a member, since the sharing goes on after this method returns. A new press replaces the
// helper of the last one.
void PopupResultPlayFun::share() {
    m_sharing = std::make_unique<PictureSharingHelper>(
        m_services, PictureSharingHelper::Options{.data = m_standings->leaderboardData,
                                                  .rootView = *parent(),
                                                  .songId = m_result.song.file,
                                                  .onLogin = loginCallbacks()});
    m_sharing->startSharingProgress();
}

void PopupResultPlayFun::showPopupLogin() {
    PopupController::showLoginPortal(m_services, *parent(), loginCallbacks());
}

// Requires a run with a reward, because carryOver() uses m_reward unchecked.
LoginCallbacks PopupResultPlayFun::loginCallbacks() {
    // A new account has no data to wait for, so the prompt makes way at the sign-in itself.
    const auto replacePrompt = [this] { processExistedAccount(std::nullopt); };
    return {.loginCallback = {*this, replacePrompt}, .getInfoCallback = carryOver()};
}

Callback<> PopupResultPlayFun::carryOver() {
    // Owned by this run's standings, so that a late answer leaves the next run's page alone.
    return m_reward->carryOver(
        {*m_standings, [this](std::optional<UserLevel> level) { processExistedAccount(level); }});
}

// Comes without a level at the sign-in itself, and with one when the account's data has arrived.
void PopupResultPlayFun::processExistedAccount(std::optional<UserLevel> accountLevel) {
    // The standings were those of a nameless player, with this device's score.
    if (m_standings)
        m_standings->refresh();
    if (accountLevel) {
        m_currentLevel = *accountLevel;
        // While the score is still counting, storing the level is enough, as the count ends in
        // runEffectFillLevel() and picks it up there. Afterwards the ring has to be run again from
        // the new level.
        if (!m_isCounting)
            runEffectFillLevel();
    } else if (m_sidebar.invitesToSignIn()) {
        showLeaderboard();
    }
    onLogin.emit();
}

// Wraps a step so that it can be handed on as an action and run later under the error guard. Only
// the pointer to the name is kept, so pass a string literal. The action also holds this popup and
// must not outlive it.
Action PopupResultPlayFun::guarded(const char* name, void (PopupResultPlayFun::*operation)()) {
    return [this, name, operation] {
        // The lambda returns true at its end, so a result that is not true means the step broke
        // off.
        const auto succeeded = m_services.core.guard.run("PopupResultPlayFun", name, [&] {
            (this->*operation)();
            return true;
        });
        // A sequence that broke off must not leave the player without a way out.
        if (!succeeded)
            m_lockTouch = false;
    };
}

} // namespace virelle
