/*
 * Fills a rising card with one row for each entry of challengeRewards, which share the height
 * below the heading equally. The rows are built anew at each call, in a group of their own, so
 * that clearing them leaves the heading alone.
 */
#include "screens/community/challenge/RewardPanel.h"

#include "core/Device.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "screens/community/challenge/ChallengeColors.h"
#include "screens/community/challenge/ChallengeRules.h"
#include "ui/Palette.h"
#include "ui/Ui.h"

namespace virelle {

namespace {

// In mdp.
constexpr double textInset = 24;
constexpr double bottomPadding = 10;

// The row's origin is its left edge at half height. The shade is added before the texts, so that
// they lie over it.
void drawRow(Group& row, const ChallengeReward& reward, Size size, bool isEarned) {
    if (isEarned) {
        row.add<Rectangle>({.width = size.width,
                            .height = size.height,
                            .anchorX = 0,
                            .color = challengeColors::earnedRow});
    }
    row.add<Text>({.text = reward.label,
                   .font = isEarned ? Font::SystemBold : Font::System,
                   .fontSize = 14 * mdp,
                   .color = palette::title,
                   .x = textInset * mdp,
                   .anchorX = 0});
    row.add<Text>({.text = std::to_string(reward.exp) + " EXP",
                   .font = Font::SystemBold,
                   .fontSize = 14 * mdp,
                   .color = challengeColors::amount,
                   .x = size.width - textInset * mdp,
                   .anchorX = 1});
}

} // namespace

RewardPanel::RewardPanel(const Ui& ui, const Bounds& place)
    : RisingPanel({.place = place,
                   .icon = "icon_reward.png",
                   .title = ui.getString(StringKey::TITLE_REWARD)}),
      m_rows(contents().add<Group>()) {}

void RewardPanel::addContentGroupItems(std::optional<std::size_t> earned) {
    // Undoes an earlier hideContents().
    contents().isVisible = true;
    m_rows.removeAllChildren();
    const Size rowSize{body().width(),
                       (body().height() - bottomPadding * mdp) / challengeRewards.size()};
    for (std::size_t index = 0; index < challengeRewards.size(); ++index) {
        auto& row = m_rows.add<Group>();
        // The half puts the origin in the middle of the row: with rows 40 high, the first lies 20
        // below the body's top and the second 60.
        row.setPosition({body().left, body().top + (index + 0.5) * rowSize.height});
        // An empty `earned` equals no index, so no row is shaded then.
        drawRow(row, challengeRewards[index], rowSize, index == earned);
    }
}

} // namespace virelle
