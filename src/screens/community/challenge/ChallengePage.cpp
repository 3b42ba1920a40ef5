/*
 * Builds the page from its fixed parts and swaps the one part that changes, the action row.
 * Presses on a row's button leave through the page's signals, so listeners connect once and need
 * not know which row is present. The entrance methods wrap a part's own animation as a named step,
 * which does nothing until it is run and hands the part the callback that starts what comes next.
 * An action row must exist before its step runs.
 */
#include "screens/community/challenge/ChallengePage.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/language/Localizer.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/display/Text.h"
#include "screens/Services.h"
#include "screens/community/challenge/ActionRow.h"
#include "screens/community/challenge/RewardPanel.h"
#include "screens/community/challenge/SongHeader.h"
#include "screens/community/challenge/StandingsPanel.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/button/BackButton.h"
#include "ui/layout/Align.h"

namespace virelle {

namespace {

/// In mdp.
constexpr double headerHeight = 48;

} // namespace

// The layout is declared ahead of the parts, so it is ready when they are built from it. The title
// starts 48 mdp from the left and may be as wide as the column less 60, which leaves 12 free at
// its end.
ChallengePage::ChallengePage(Services& services)
    : layout(ChallengeLayout::forScreen({screenBounds().width(), screenBounds().height()})),
      title(add<Text>({.font = Font::SystemBold,
                       .fontSize = 15 * mdp,
                       .x = headerHeight * mdp,
                       .y = headerHeight / 2 * mdp,
                       .anchorX = 0,
                       .maxWidth = layout.columnWidth - 1.25 * headerHeight * mdp})),
      song(add<SongHeader>(layout, services.ui.localizer.getFontConfig().bold)),
      rewards(add<RewardPanel>(services.ui, layout.rewards)),
      standings(add<StandingsPanel>(services.online, layout.leaderboard)), m_services(services) {
    auto& back = add<BackButton>({.height = headerHeight * mdp, .labelXOffset = 0});
    back.setPosition({title.x / 2, title.y});
    back.performAction.connect(*this, [this] { backPressed.emit(); });
    setScale(layout.scale);
    setPosition({screenBounds().left, screenBounds().top});
}

void ChallengePage::createRewardGroup(int rewardExp, bool canClaim) {
    auto& row = add<ActionRow>(layout, {.icon = "star_small_full.png",
                                        .figure = std::to_string(rewardExp) + " EXP",
                                        .buttonLabel = "CLAIM REWARD"});
    row.button().setEnabled(canClaim);
    replaceActionRow(row, claimPressed);
}

// Without a countdown the figure stays empty and no timer starts.
void ChallengePage::createTodayChallengeGroup() {
    const auto& countdown = m_services.core.settings.remainDailySong;
    auto& row = add<ActionRow>(layout, {.icon = "icon_clock.png",
                                        .figure = countdown ? "00:00:00" : "",
                                        .buttonLabel = "CHALLENGE"});
    replaceActionRow(row, challengePressed);
    if (!countdown)
        return;
    // Tied to the row, because the callback writes to it. The countdown is held by reference, so
    // each tick reads its current value.
    timers().every(1s, row, [&row, &countdown, &calendar = m_services.platform.calendar] {
        row.figure().setText(countdownText(countdown.value(), calendar.nowInSeconds()));
    });
}

void ChallengePage::replaceActionRow(ActionRow& row, const Signal<>& pressed) {
    if (m_actionRow)
        m_actionRow->removeSelf();
    m_actionRow = row;
    // Its button comes out from behind the leaderboard.
    row.toBack();
    // The signal is held by reference and emitted long after this call, so it must be one of the
    // page's own.
    row.button().performAction.connect(*this, [&pressed] { pressed.emit(); });
}

Step ChallengePage::zoomInSongInfo() const {
    return {"zoomInSongInfo", [this](const Action& next) { song.zoomInSongInfo(next); }};
}

Step ChallengePage::flyUpRewardContentGroup() const {
    return {"flyUpRewardContentGroup",
            [this](const Action& next) { rewards.flyUpRewardContentGroup(next); }};
}

Step ChallengePage::flyUpLeaderboardGroup() const {
    return {"flyUpLeaderboardGroup",
            [this](const Action& next) { standings.flyUpLeaderboardGroup(next); }};
}

// Looks the row up when the step runs, not when it is made, so a row created by an earlier step is
// the one that flies in.
Step ChallengePage::flyInButtonGroup() const {
    return {"flyInButtonGroup", [this](const Action& next) { actionRow().flyInButtonGroup(next); }};
}

} // namespace virelle
