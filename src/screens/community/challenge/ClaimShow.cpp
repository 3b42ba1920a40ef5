/*
 * Turns a claim into a list of steps to be run in order, each of which calls the next when it is
 * done. The first three are there only if the player has an avatar: they bring it in, pour the
 * reward into its ring and send it off. The rest clear the page and fill it with today's
 * challenge. The first step creates the avatar that the next two use, so their order is fixed.
 */
#include "screens/community/challenge/ClaimShow.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Text.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/community/challenge/ActionRow.h"
#include "screens/community/challenge/AvatarGroup.h"
#include "screens/community/challenge/ChallengePage.h"
#include "screens/community/challenge/RewardPanel.h"
#include "screens/community/challenge/SongHeader.h"
#include "screens/community/challenge/StandingsPanel.h"
#include "ui/Palette.h"
#include "ui/sprite/Sprite.h"
#include "ui/widget/Effects.h"

namespace virelle {

namespace {

constexpr Milliseconds pourTime = 2000ms;
constexpr Milliseconds starInterval = 150ms;
constexpr Milliseconds starFlightTime = 500ms;

} // namespace

ClaimShow::ClaimShow(Online& online, ChallengePage& page, const ExpGain& gain)
    : m_online(online), m_page(page), m_gain(gain) {}

// The song is held by reference, so the record must outlive the steps.
std::vector<Step> ClaimShow::steps(const SongRecord& todaysSong) {
    std::vector<Step> steps;
    if (m_online.user.getAvatar(m_online.user.userData)) {
        steps = {
            {"runEffectFillLevel", [this](const Action& next) { runEffectFillLevel(next); }},
            {"fillLevel", [this](const Action& next) { fillLevel(next); }},
            {"hideAvatarGroup",
             [this](const Action& next) { m_avatar->hideAvatarGroup(m_page.standings, next); }},
        };
    }
    const auto showSong = [this, &todaysSong](const Action& next) {
        m_page.song.setSong(&todaysSong);
        // Built this early, the countdown has had its first tick when it comes in sight.
        m_page.createTodayChallengeGroup();
        next();
    };
    const auto showStandings = [this](const Action& next) {
        m_page.standings.showTodayChallengeLeaderboard();
        next();
    };
    // Each new part is filled in after the old one was sent off and before the entrance that shows
    // it.
    steps.insert(steps.end(), {{"fadeOutSongInfo", [this](const Action& next) { clearPage(next); }},
                               {"createTodayChallengeGroup", showSong},
                               m_page.zoomInSongInfo(),
                               {"showTodayChallengeLeaderboard", showStandings},
                               m_page.flyUpLeaderboardGroup(),
                               m_page.flyInButtonGroup()});
    return steps;
}

void ClaimShow::runEffectFillLevel(const Action& after) {
    m_page.rewards.hideContents();
    m_avatar = add<AvatarGroup>(m_online, m_gain, Color::grey(0.85));
    m_avatar->setPosition(m_page.layout.rewards.center());
    transitions().from(
        *m_avatar,
        {.scale = 0.4, .alpha = 0, .time = 500ms, .easing = Easing::OutQuad, .onComplete = after});
}

void ClaimShow::fillLevel(const Action& after) {
    Text& figure = m_page.actionRow().figure();
    figure.color = palette::gold;
    m_page.actionRow().icon().tint = palette::gold;

    // Setting the last star back by one interval lets the first one leave as soon as the clock has
    // moved at all. The others follow at gaps of just over 150 ms, about 13 in the two seconds.
    const auto pour = [this, &figure, lastStar = now() - starInterval](double left) mutable {
        figure.setText(std::to_string(static_cast<int>(left)) + " EXP");
        if (now() - lastStar > starInterval) {
            lastStar = now();
            sendStar();
        }
    };
    // The step ends one flight time after the figure reaches 0, so that the last star has landed
    // before the avatar leaves.
    transitions().animate(
        figure, {.from = static_cast<double>(m_gain.amount),
                 .to = 0,
                 .time = pourTime,
                 .onStep = pour,
                 .onComplete = [this, after] { timers().after(starFlightTime, *this, after); }});
    // Fills over the same two seconds as the figure runs down. The callbacks are empty because the
    // timer above ends the step.
    m_avatar->fillRing(pourTime, {}, {});
}

void ClaimShow::sendStar() {
    auto& star =
        add<Sprite>({.name = "star_small_full.png", .height = 18 * mdp, .color = palette::gold});
    // The icon lies in another group, so its origin is taken through content coordinates into this
    // one's.
    star.setPosition(contentToLocal(m_page.actionRow().icon().localToContent({})));
    star.alpha = 0.8;
    const auto vanish = [&star] { effect::fade(star, 0, 200ms, [&star] { star.removeSelf(); }); };
    // Two transitions, so that the easing below applies to y alone. Both last equally long, so the
    // end of either is the end of the flight.
    transitions().to(star, {.x = m_avatar->x, .time = starFlightTime});
    transitions().to(star, {.y = m_avatar->y,
                            .time = starFlightTime,
                            .easing = Easing::OutQuad,
                            .onComplete = vanish});
}

// The parts leave together, and only the song's fade reports the end. The reward list is set up
// again with no reward marked as earned.
void ClaimShow::clearPage(const Action& after) {
    m_page.rewards.addContentGroupItems(std::nullopt);
    m_page.standings.flyDownLeaderboardGroup();
    m_page.actionRow().fadeOutButtonGroup();
    m_page.song.fadeOutSongInfo(after);
}

} // namespace virelle
