/*
 * Lays out a fixed card about the group's centre, with a title, a cup and a login button whose
 * press is passed on as `showPopupLogin`.
 */
#include "screens/fun/result/ResultToLogin.h"

#include "core/Device.h"
#include "screens/fun/result/RewardButton.h"
#include "screens/fun/result/RewardColors.h"
#include "ui/Ui.h"

#include <algorithm>

namespace virelle {

namespace {

// In mdp.
constexpr Size cardSize{196, 164};
// A title this tall, centred on -59, ends at -41, just where the cup begins (70 high, centred on
// -6).
constexpr double tallestTitle = 36;

} // namespace

ResultToLogin::ResultToLogin(Ui& ui) {
    add<Rectangle>({.width = cardSize.width * mdp,
                    .height = cardSize.height * mdp,
                    .cornerRadius = 12 * mdp,
                    .color = rewardColors::card,
                    .stroke = {.width = mdp, .color = rewardColors::cardRim}});
    auto& title = add<Text>({.text = ui.getString(StringKey::RESULT_LOGIN_TITLE),
                             .fontSize = 14 * mdp,
                             .color = rewardColors::ivory,
                             .y = -59 * mdp,
                             .width = (cardSize.width - 16) * mdp,
                             .align = TextAlign::Center});
    // The text wraps to the card's width, so a long translation grows in height. One of 72 mdp is
    // scaled by 0.5, and the cap of 1.0 keeps a short one from being enlarged.
    title.setScale(std::min(1.0, tallestTitle * mdp / title.height()));
    add<Sprite>({.name = "leader_cup.png", .height = 70 * mdp, .y = -6 * mdp});
    add<RewardButton>({.label = ui.getString(StringKey::BUTTON_LOGIN),
                       .size = {130 * mdp, 34 * mdp},
                       .y = 54 * mdp})
        .performAction.connect(*this, [this] { showPopupLogin.emit(); });
}

} // namespace virelle
