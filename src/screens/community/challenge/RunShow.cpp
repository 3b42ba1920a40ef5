/*
 * Plays a finished run back as a chain of steps: the score, the experience ring and the climb in
 * the leaderboard, set between steps of the page. Each step here hands `next` on to the last thing
 * that it starts, so the following step waits for it. The order in steps() matters, because
 * createResultLevelGroup() makes the avatar, the level group and the number that the three steps
 * after it use unchecked. The run is merged into the shared standings by
 * addPlayResultToNowRecords(), which refuses once another challenge has taken their place.
 */
#include "screens/community/challenge/RunShow.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Text.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "screens/community/challenge/AvatarGroup.h"
#include "screens/community/challenge/ChallengePage.h"
#include "screens/community/challenge/StandingsPanel.h"
#include "screens/controls/RollingNumber.h"
#include "screens/fun/result/RewardColors.h"
#include "screens/fun/result/ScoreCard.h"
#include "sound/Sound.h"
#include "sound/SoundManager.h"
#include "ui/widget/Effects.h"

#include <algorithm>

namespace virelle {

namespace {

// In mdp, from the centre of the ring.
constexpr Size levelWindow{64, 50};
constexpr double levelY = -10;
constexpr double gainY = 24;

constexpr Milliseconds scoreFadeTime = 500ms;
constexpr Milliseconds levelFadeTime = 200ms;

} // namespace

RunShow::RunShow(Services& services, ChallengePage& page, const ChallengeRunResult& result,
                 const ExpGain& gain)
    : m_services(services), m_page(page), m_result(result), m_gain(gain),
      m_scoreCard(add<ScoreCard>(services.ui)) {
    m_scoreCard.setPosition(page.layout.belowAuthor(0.5));
    m_scoreCard.alpha = 0;
    m_scoreCard.starFilled.connect(*this, [this] { playSound("star_gain"); });

    if (const auto& standings = services.online.challenge.nowChallengeHighScore) {
        // Has to be set before the merge below, which compares against it. Without standings it
        // stays empty, and then no standings that arrive later will match, so this run is not
        // merged into them.
        m_challengeStart = standings->startTime;
        // The panel draws empty records as a single line of text, without a row for the player.
        // Merging now gives it a row to show.
        if (standings->records.empty())
            addPlayResultToNowRecords();
    }
}

std::vector<Step> RunShow::steps() {
    // The steps hold a bare `this`, so they must not run after the show is gone.
    const auto own = [this](const char* name, void (RunShow::*run)(const Action&)) {
        return Step{name, std::bind_front(run, this)};
    };
    return {m_page.zoomInSongInfo(),
            m_page.flyUpLeaderboardGroup(),
            own("fadeInScoreGroup", &RunShow::fadeInScoreGroup),
            own("runEffectIncreaseScore", &RunShow::runEffectIncreaseScore),
            own("fadeOutScoreGroup", &RunShow::fadeOutScoreGroup),
            own("createResultLevelGroup", &RunShow::createResultLevelGroup),
            own("runEffectFillResultLevel", &RunShow::runEffectFillResultLevel),
            own("showAvatarInResultGroup", &RunShow::showAvatarInResultGroup),
            own("hideAvatarGroup", &RunShow::hideAvatarGroup),
            own("runEffectBeatFriend", &RunShow::runEffectBeatFriend),
            m_page.flyUpRewardContentGroup(),
            m_page.flyInButtonGroup()};
}

void RunShow::fadeInScoreGroup(const Action& next) {
    effect::fade(m_scoreCard, 1, scoreFadeTime, next, Easing::OutQuad);
}

void RunShow::runEffectIncreaseScore(const Action& next) {
    m_scoreCard.countUp(m_result.score, m_result.star, next);
}

void RunShow::fadeOutScoreGroup(const Action& next) {
    // The delay lets the final score stand for a moment before it fades.
    transitions().to(m_scoreCard, {.alpha = 0,
                                   .time = scoreFadeTime,
                                   .delay = 200ms,
                                   .easing = Easing::InExpo,
                                   .onComplete = next});
}

void RunShow::createResultLevelGroup(const Action& next) {
    m_avatar = add<AvatarGroup>(m_services.online, m_gain, Color::white(0.25));
    m_avatar->setPosition(m_page.layout.belowAuthor(0.4));
    // The middle of the ring first holds the level number; showAvatarInResultGroup() brings in the
    // picture later.
    m_avatar->picture().alpha = 0;

    m_levelGroup = m_avatar->add<Group>();
    m_level = m_levelGroup->add<RollingNumber>(
        {.number = m_gain.before.level,
         .fontSize = 32 * mdp,
         .window = {levelWindow.width * mdp, levelWindow.height * mdp},
         .rollDistance = 80 * mdp,
         .y = levelY * mdp});
    m_levelGroup->add<Text>({.text = "EXP +" + std::to_string(m_gain.amount),
                             .font = Font::SystemBold,
                             .fontSize = 13 * mdp,
                             .color = rewardColors::gold,
                             .y = gainY * mdp});
    // Runs from 0 up to the alpha that the group already has, so the group need not be hidden
    // beforehand.
    transitions().from(*m_avatar, {.alpha = 0, .time = levelFadeTime, .onComplete = next});
}

void RunShow::runEffectFillResultLevel(const Action& next) {
    const auto rollInLevel = [this] {
        m_level->rollTo(m_gain.after.level, [this] { playSound("level_up"); });
    };
    // Holds the next step back for another half second after the ring is done.
    const auto linger = [this, next] { timers().after(500ms, *this, next); };
    m_avatar->fillRing(1500ms, rollInLevel, linger);
}

void RunShow::showAvatarInResultGroup(const Action& next) {
    // Starts only when the level number has gone, so the two are not seen over each other in the
    // ring.
    const auto showPicture = [this, next] {
        effect::fade(m_avatar->picture(), 1, levelFadeTime, next, Easing::OutQuad);
    };
    effect::fade(*m_levelGroup, 0, levelFadeTime, showPicture, Easing::InQuad);
}

void RunShow::hideAvatarGroup(const Action& next) {
    m_avatar->hideAvatarGroup(m_page.standings, next);
}

void RunShow::runEffectBeatFriend(const Action& next) {
    // The merge happens before the animation starts, as its result is an argument. The shared
    // records then hold the new score while the panel still shows its own older lines, and the
    // animation plays that difference.
    m_page.standings.runEffectBeatFriend(m_result.score, addPlayResultToNowRecords(), [this, next] {
        // Rebuilds the table from the merged records, which replaces the animated rows with rows
        // in their true order.
        m_page.standings.showTodayChallengeLeaderboard();
        next();
    });
}

std::optional<std::size_t> RunShow::addPlayResultToNowRecords() {
    const User& user = m_services.online.user;
    ChallengeState& state = m_services.online.challenge;
    auto& standings = state.nowChallengeHighScore;
    // Past midnight, a refresh brings the next challenge, in which this run has no part.
    if (!user.isSignedInUser() || !standings || standings->startTime != m_challengeStart)
        return std::nullopt;
    // The own record can only grow: after a best of 950, a run of 800 leaves 950. A first run is
    // compared with 0.
    state.myChallengeRecord = std::max(m_result.score, state.myChallengeRecord.value_or(0));
    return mergeRun(standings->records, user, m_result.score);
}

void RunShow::playSound(const std::string& effect) const {
    m_services.sound.soundManager.addSound(effect);
    m_services.sound.soundManager.playSound(effect);
}

} // namespace virelle
