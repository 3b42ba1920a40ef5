/*
 * Hands the zoom button its two parts: a rounded background tinted orange, and a label that joins
 * the share icon to the translated caption.
 */
#include "screens/community/leaderboard/LeaderboardShareButton.h"

#include "core/Device.h"
#include "core/language/Localizer.h"
#include "ui/widget/IconLabel.h"

namespace virelle {

namespace {

constexpr Color orange = Color::hex(0xf58a1f);

// The caption is translated first and upper-cased after. It gets 76 mdp at most, so a longer
// translation is set smaller instead of widening the label.
Visual labelOf(const Localizer& localizer) {
    return Visual::of<IconLabel>(
        {.icon = Sprite::Options{.name = "icon_share.png", .height = 18 * mdp},
         .label = {.text = localizer.toUpperCase(localizer.getString(StringKey::BUTTON_SHARE)),
                   .font = Font::SystemBold,
                   .fontSize = 15 * mdp,
                   .maxWidth = 76 * mdp},
         .gap = 8 * mdp});
}

} // namespace

LeaderboardShareButton::LeaderboardShareButton(const Localizer& localizer)
    : ActionZoomButton({.normal = Sprite::Options{.image = "btn_rounded_float.png",
                                                  .height = 52 * mdp,
                                                  .color = orange},
                        .label = labelOf(localizer)}) {}

} // namespace virelle
