/*
 * Works out the page's geometry from the screen size alone. The scale has to be settled first,
 * since the page is the screen divided by it and the other places follow from the page.
 */
#include "screens/community/challenge/ChallengeLayout.h"

#include "core/Device.h"

#include <algorithm>

namespace virelle {

namespace {

// In mdp.
constexpr Size smallestPage{640, 360};
constexpr double leaderboardWidth = 270;
constexpr double leaderboardTop = 20;
constexpr double margin = 12;
constexpr double authorOffset = 30;
constexpr double halfAuthorHeight = 8;

constexpr double largestScale = 1.6;
constexpr double titleShareOfHeight = 0.18;

} // namespace

// A screen of 1280 by 720 mdp would allow a scale of 2 but is held to 1.6, so the page is 800 by
// 450 mdp, the column 518 wide, and the author at 81 + 30 = 111.
ChallengeLayout ChallengeLayout::forScreen(Size screen) {
    const double scale = std::min({screen.width / (smallestPage.width * mdp),
                                   screen.height / (smallestPage.height * mdp), largestScale});
    const Size page{screen.width / scale, screen.height / scale};
    const double columnWidth = page.width - (leaderboardWidth + margin) * mdp;
    const double titleY = titleShareOfHeight * page.height;
    const double authorY = titleY + authorOffset * mdp;
    return {
        .scale = scale,
        .page = page,
        .leaderboard = {columnWidth, leaderboardTop * mdp, page.width - margin * mdp, page.height},
        .rewards = {margin * mdp, page.height / 2, columnWidth - margin * mdp, page.height},
        .columnWidth = columnWidth,
        .titleY = titleY,
        .authorY = authorY,
        .actionRowY = (authorY + halfAuthorHeight * mdp + page.height / 2) / 2};
}

} // namespace virelle
