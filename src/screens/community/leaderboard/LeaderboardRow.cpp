/*
 * Lays out one row of a given size: the place on the left, then avatar, name and score, centred on
 * the row's middle height, with a thin line along the bottom edge. Both public constructors run
 * the private one first, which adds all but the place, and then add the place as an icon or as
 * text. The score is set from the right edge, so a wider row gives its extra room to the name.
 */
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
// Centred on rankX, the widest text spans 22 - 16 = 6 to 22 + 16 = 38 mdp, clear of the avatar at
// 43.
constexpr double widestPlace = 32;
constexpr double avatarLeft = 43;
constexpr double avatarSize = 35;
constexpr double nameLeft = 87;
/// What the rank, the avatar and the score take of the row's width.
constexpr double besideName = 150;
constexpr double scoreInset = 12;

DisplayObject& addPlaceText(Group& row, const std::string& place) {
    return row.add<Text>({.text = place,
                          .font = Font::SystemBold,
                          .fontSize = 14 * mdp,
                          .color = palette::body,
                          .maxWidth = widestPlace * mdp});
}

// addRankIcon gives null for a rank without a picture, and the text then stands in for it.
DisplayObject& addRankMark(Group& row, int rank) {
    DisplayObject* icon = addRankIcon(row, rank, 20 * mdp);
    return icon ? *icon : addPlaceText(row, rankText(rank));
}

} // namespace

LeaderboardRow::LeaderboardRow(Online& online, const LeaderboardRecord& record, int rank, Size size)
    : LeaderboardRow(online, record, size) {
    addRankMark(*this, rank).setPosition({rankX * mdp, size.height / 2});
}

LeaderboardRow::LeaderboardRow(Online& online, const LeaderboardRecord& record,
                               const std::string& place, Size size)
    : LeaderboardRow(online, record, size) {
    addPlaceText(*this, place).setPosition({rankX * mdp, size.height / 2});
}

LeaderboardRow::LeaderboardRow(Online& online, const LeaderboardRecord& record, Size size) {
    const double middle = size.height / 2;
    auto& avatar = add<AvatarFromNetwork>(online, {.user = record.user, .size = avatarSize * mdp});
    avatar.setPosition({(avatarLeft + avatarSize / 2) * mdp, middle});
    avatar.load();
    m_avatar = &avatar;

    auto& name = add<Text>({.text = record.user.displayName,
                            .fontSize = 13 * mdp,
                            .color = palette::title,
                            .x = nameLeft * mdp,
                            .y = middle,
                            .anchorX = 0});
    // The name starts 87 mdp from the left and is cut to end 150 - 87 = 63 mdp short of the right
    // edge. The score takes at most 150 - 87 - 12 = 51 mdp and stands 12 from that edge, so the
    // two can meet but not overlap.
    cutLongStringInTextObject(name, size.width - besideName * mdp);

    m_score = &add<Text>({.text = std::to_string(record.scoreViolin),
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
