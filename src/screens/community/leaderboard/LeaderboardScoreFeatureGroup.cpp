/*
 * Stacks three stars and the score around the origin and keeps a separate footer group below for
 * the rank title. Stars and score are made once, in the constructor; updateRankTitle rebuilds the
 * footer from nothing, so it can be called again when the rank changes.
 */
#include "screens/community/leaderboard/LeaderboardScoreFeatureGroup.h"

#include "core/Device.h"
#include "engine/display/Text.h"
#include "screens/community/leaderboard/Rank.h"
#include "ui/Palette.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"

#include <algorithm>

namespace virelle {

namespace {

// In mdp.
constexpr double starSpacing = 35;
constexpr double sideStarY = -33;
constexpr double middleStarY = -42;
constexpr double footerY = 40;
constexpr double iconSize = 20;
constexpr double iconGap = 6;
constexpr double narrowestTitle = 110;
constexpr double laurelGap = 5;
constexpr Size laurelSize{22, 42};

constexpr Color unearnedStar = Color::hex(0x7d8aa8);
constexpr Color laurelGold = Color::hex(0xf6c453);

} // namespace

LeaderboardScoreFeatureGroup::LeaderboardScoreFeatureGroup(const Options& options)
    : m_maxWidth(options.maxWidth), m_footer(add<Group>()) {
    addStars(options.starViolin);
    add<Text>({.text = std::to_string(options.scoreViolin),
               .font = Font::SystemBold,
               .fontSize = 24 * mdp});
    m_footer.y = footerY * mdp;
}

void LeaderboardScoreFeatureGroup::updateRankTitle(int rank, const std::string& title) {
    hideRankTitle();
    // Room for two laurels with their gaps, the icon and its gap: 2 * (22 + 5) + 20 + 6 = 80 mdp.
    const double besideTitle = 2 * (laurelSize.width + laurelGap) + iconSize + iconGap;
    auto& text = m_footer.add<Text>(
        {.text = title, .fontSize = 14 * mdp, .maxWidth = m_maxWidth - besideTitle * mdp});
    if (DisplayObject* icon = addRankIcon(m_footer, rank, iconSize * mdp))
        alignRelatively(*icon, text, iconGap * mdp);
    // Has to come last: the width is taken from the title and icon, and laurels already in the
    // footer would count towards it.
    addLaurels(m_footer.width());
}

void LeaderboardScoreFeatureGroup::hideRankTitle() {
    m_footer.removeAllChildren();
}

// A star turns gold once it is earned in full: 2.5 colours two of them.
void LeaderboardScoreFeatureGroup::addStars(double earned) {
    for (int star = 1; star <= 3; ++star) {
        const bool isMiddle = star == 2;
        add<Sprite>({.name = "star_white.png",
                     .height = (isMiddle ? 34 : 26) * mdp,
                     .color = star <= earned ? palette::gold : unearnedStar,
                     .x = (star - 2) * starSpacing * mdp,
                     .y = (isMiddle ? middleStarY : sideStarY) * mdp});
    }
}

void LeaderboardScoreFeatureGroup::addLaurels(double titleWidth) {
    // A title narrower than 110 mdp counts as 110, so the laurels stand at least 110 / 2 + 5 = 60
    // mdp from the middle; a title of 150 puts them at 80.
    const double reach = std::max(titleWidth, narrowestTitle * mdp) / 2 + laurelGap * mdp;
    for (const int side : {-1, 1}) {
        auto& leaf = m_footer.add<Sprite>({.image = "leaf.png",
                                           .height = laurelSize.height * mdp,
                                           .color = laurelGold,
                                           .x = side * reach,
                                           .anchorX = 1});
        leaf.scale(-side, 1);
    }
}

} // namespace virelle
