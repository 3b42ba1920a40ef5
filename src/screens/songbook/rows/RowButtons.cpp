/*
 * Makes the buttons that the cards share and returns them, so that the caller can connect its own
 * action. Both makers block the tap from the row, since pressing a button must not also select the
 * card.
 */
#include "screens/songbook/rows/RowButtons.h"

#include "core/Device.h"
#include "screens/songbook/SongbookStyle.h"
#include "ui/button/ButtonWithFloatBackground.h"
#include "ui/widget/IconLabel.h"

namespace virelle {

namespace {

void keepTapsFromRow(DisplayObject& button) {
    button.tap.connect(button, [](const TapEvent&) { return true; });
}

} // namespace

// The centre is already in pixels and is used as it stands, while the sizes here are scaled from
// dp. Callers therefore pass values such as rowSize.width - playColumn * dp.
ActionZoomButton& addPlayButton(Group& card, double centre) {
    auto& play = card.add<ActionZoomButton>(
        {.sprite = "songbook_play_button.png",
         .width = 90 * dp,
         .height = 36 * dp,
         .label = Visual::of<IconLabel>(
             {.icon = Sprite::Options{.name = "btn_play.png", .height = 22 * dp},
              .label = {.text = "PLAY", .font = Font::SystemBold, .fontSize = 14 * dp},
              .gap = 2 * dp}),
         .x = centre});
    play.label()->x = -3 * dp;
    keepTapsFromRow(play);
    return play;
}

// The icon's height comes in dp and is scaled here, unlike the centre. The background is
// transparent, so the area of 95 by 48 dp takes presses without being seen.
ActionZoomButton& addPlainButton(Group& card, const char* label, const char* icon,
                                 double iconHeight, double centre) {
    auto& button = card.add<ButtonWithFloatBackground>({.label = label,
                                                        .fontSize = 14 * dp,
                                                        .icon = icon,
                                                        .iconHeight = iconHeight * dp,
                                                        .labelColor = songbookStyle::muted,
                                                        .height = 48 * dp,
                                                        .width = 95 * dp,
                                                        .bgColor = Color::transparent()});
    button.x = centre;
    keepTapsFromRow(button);
    return button;
}

} // namespace virelle
