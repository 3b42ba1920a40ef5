/*
 * Builds a card with a rank button at the top and a podium of three places below it. The
 * constructor fills the places from the front of the entries, puts an invite button in those left
 * over, and works out the player's rank from the same list. Presses are only reported, through
 * viewDetails and inviteFriends. The Online object is kept by reference and has to outlive the
 * board.
 */
#include "screens/fun/result/MiniLeaderBoard.h"

#include "core/Device.h"
#include "engine/display/Circle.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/widgets/AvatarFromNetwork.h"
#include "screens/fun/result/RewardColors.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"

#include <algorithm>
#include <array>

namespace virelle {

namespace {

// In mdp, from the board's centre.
constexpr Size boardSize{176, 164};
constexpr Size headerSize{164, 32};
constexpr double stageWidth = 156;
constexpr double avatarSize = 38;
/// Over the steps of "icon_stage.png": first, second, third.
constexpr std::array<Point, 3> places{{{0, -6}, {-52, 12}, {52, 24}}};

} // namespace

MiniLeaderBoard::MiniLeaderBoard(Online& online, const std::vector<RankRow>& entries)
    : m_online(online) {
    add<Rectangle>({.width = boardSize.width * mdp,
                    .height = boardSize.height * mdp,
                    .cornerRadius = 12 * mdp,
                    .color = rewardColors::card,
                    .stroke = {.width = mdp, .color = rewardColors::cardRim}});
    // Anchored at its lower edge, 82 - 8 = 74 mdp below the centre, so the podium stands 8 mdp
    // above the card's bottom whatever the picture's height.
    add<Sprite>({.name = "icon_stage.png",
                 .width = stageWidth * mdp,
                 .y = (boardSize.height / 2 - 8) * mdp,
                 .anchorY = 1});
    // Has to come before updateRankNumber(), as it sets m_rank, which is null until then.
    addHeader();
    for (std::size_t place = 0; place < places.size(); ++place) {
        // With two entries, the first and second places get avatars and the third an invitation.
        // Both helpers return a DisplayObject&, which gives the conditional a single type.
        auto& occupant = place < entries.size() ? addAvatar(entries[place]) : addInvitation();
        occupant.setPosition(places[place] * mdp);
    }
    // The rank is the position in the whole list plus one, so a player at index 3 is shown as 4
    // though the podium ends at three. If no entry is the player's, or the list is empty, the rank
    // shown is 1.
    const auto mine = std::ranges::find_if(entries, &RankRow::me);
    updateRankNumber(mine == entries.end() ? 1 : static_cast<int>(mine - entries.begin()) + 1);
}

void MiniLeaderBoard::updateRankNumber(int rank) {
    m_rank->setText(m_online.ui.getString(StringKey::RESULT_YOUR_RANK) + ": " +
                    std::to_string(rank));
}

void MiniLeaderBoard::addHeader() {
    // The y comes to (32 - 164) / 2 + 6 = -60 mdp, which leaves 6 mdp between the button and the
    // card's top edge.
    auto& header =
        add<ActionZoomButton>({.normal = Rectangle::Options{.width = headerSize.width * mdp,
                                                            .height = headerSize.height * mdp,
                                                            .cornerRadius = 8 * mdp,
                                                            .gradient = rewardColors::blueFace},
                               .y = ((headerSize.height - boardSize.height) / 2 + 6) * mdp});
    header.performAction.connect(*this, [this] { viewDetails.emit(); });
    // The text starts at 10 - 82 = -72 mdp and may be 122 wide, so it ends by 50 and stays clear
    // of the arrow centred at 65.
    m_rank = &header.setText({.font = Font::SystemBold,
                              .fontSize = 15 * mdp,
                              .color = rewardColors::ivory,
                              .x = (10 - headerSize.width / 2) * mdp,
                              .anchorX = 0,
                              .maxWidth = (headerSize.width - 42) * mdp});
    // The negative x scale flips the back arrow, so that it points onwards.
    header
        .add<Sprite>({.name = "icon_back.png",
                      .height = 18 * mdp,
                      .color = rewardColors::gold,
                      .x = (headerSize.width / 2 - 17) * mdp})
        .scale(-1, 1);
}

DisplayObject& MiniLeaderBoard::addAvatar(const RankRow& entry) {
    auto& portrait = add<Group>();
    // The disc reaches 2 mdp beyond the avatar on each side, and its gold colour marks the
    // player's own entry.
    portrait.add<Circle>({.radius = (avatarSize / 2 + 2) * mdp,
                          .color = entry.me ? rewardColors::gold : rewardColors::muted});
    portrait.add<AvatarFromNetwork>(m_online, {.user = entry.user, .size = avatarSize * mdp})
        .load();
    return portrait;
}

DisplayObject& MiniLeaderBoard::addInvitation() {
    // Takes the same height as an avatar, so that a place looks equally filled either way.
    auto& invite = add<ActionZoomButton>(
        {.normal = Sprite::Options{.image = "navigation_button.png",
                                   .height = avatarSize * mdp,
                                   .color = rewardColors::blueFace.from},
         .label = Sprite::Options{.name = "icon_invite2.png", .height = 20 * mdp}});
    invite.performAction.connect(*this, [this] { inviteFriends.emit(); });
    return invite;
}

} // namespace virelle
