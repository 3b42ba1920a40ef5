#include "screens/community/leaderboard/LeaderboardRow.h"

#include "core/Device.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "online/community/LeaderboardData.h"
#include "online/widgets/AvatarFromNetwork.h"
#include "screens/community/leaderboard/Rank.h"
#include "ui/Palette.h"
#include "ui/text/CutText.h"

namespace virelle {

namespace {

// In mdp.
constexpr double rankX = 22;
constexpr double avatarLeft = 43;
constexpr double avatarSize = 35;
constexpr double nameLeft = 87;
/// What the rank, the avatar and the score take of the row's width.
constexpr double besideName = 150;
constexpr double scoreInset = 12;

DisplayObject& addRankMark(Group& row, int rank) {
    if (DisplayObject* icon = addRankIcon(row, rank, 20 * mdp))
        return *icon;
    return row.add<Text>({.text = rankText(rank),
                          .font = Font::SystemBold,
                          .fontSize = 14 * mdp,
                          .color = palette::body});
}

} // namespace

LeaderboardRow::LeaderboardRow(Online& online, const LeaderboardRecord& record, int rank,
                               Size size) {
    const double middle = size.height / 2;
    addRankMark(*this, rank).setPosition({rankX * mdp, middle});

    auto& avatar = add<AvatarFromNetwork>(online, {.user = record.user, .size = avatarSize * mdp});
    avatar.setPosition({(avatarLeft + avatarSize / 2) * mdp, middle});
    avatar.load();

    auto& name = add<Text>({.text = record.user.displayName,
                            .fontSize = 13 * mdp,
                            .color = palette::title,
                            .x = nameLeft * mdp,
                            .y = middle,
                            .anchorX = 0});
    cutLongStringInTextObject(name, size.width - besideName * mdp);

    add<Text>({.text = std::to_string(record.scoreViolin),
               .fontSize = 14 * mdp,
               .color = palette::title,
               .x = size.width - scoreInset * mdp,
               .y = middle,
               .anchorX = 1,
               .maxWidth = (besideName - nameLeft - scoreInset) * mdp});
    add<Rectangle>({.x = avatarLeft * mdp,
                    .y = size.height,
                    .width = size.width - avatarLeft * mdp,
                    .height = 1,
                    .anchorX = 0,
                    .anchorY = 1,
                    .color = Color::black(0.1)});
}

} // namespace virelle
