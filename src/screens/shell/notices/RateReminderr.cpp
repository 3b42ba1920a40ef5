/*
 * Lays out a rating request with a plea on the left and three stacked buttons on the right. Each
 * button, like a key event, ends in closeWith(), which hides the popup and then emits the chosen
 * signal. Listeners should therefore be connected before the popup is shown.
 */
#include "screens/shell/notices/RateReminderr.h"

#include "core/Device.h"
#include "engine/Platform.h"
#include "screens/shell/PopupParts.h"
#include "ui/Palette.h"
#include "ui/Ui.h"
#include "ui/button/ActionZoomButton.h"
#include "ui/layout/Align.h"

namespace virelle {

namespace {

// In dp, from the frame's centre.
constexpr Size frameSize{515, 270};
// The text spans -225 to 25 and the buttons start at 140 - 90 = 50, which leaves 25 dp between the
// columns.
constexpr double pleaX = -100;
constexpr double pleaWidth = 250;
constexpr double starsY = -52;
constexpr double starPitch = 30;
constexpr double heartY = 6;
constexpr double bodyTop = 50;
constexpr Size buttonSize{180, 44};
constexpr double buttonX = 140;
constexpr double middleButtonY = 23;
// Rows -1, 0 and 1 land at -39, 23 and 85; with buttons 44 high, 18 dp stay free between them.
constexpr double buttonPitch = 62;

} // namespace

RateReminderr::RateReminderr(Ui& ui) : Popup(ui, {.removeOnHide = true}) {
    addNoticeFrame(content(), {frameSize.width * dp, frameSize.height * dp},
                   "Enjoying Violin Virelle");
    addPlea();
    // Without a store page there is nowhere to rate, so this button is disabled while the other
    // two still answer.
    addButton(StringKey::OPTION_RATE, -1, onRate)
        .setEnabled(!ui.platform.deployment.links.storePage.empty());
    addButton(StringKey::OPTION_LATER, 0, rateLater);
    addButton(StringKey::OPTION_NO_RATE, 1, onSkip);
    setContent(screenBounds().center());
}

bool RateReminderr::onKeyEvent() {
    closeWith(rateLater);
    return true;
}

void RateReminderr::addPlea() {
    auto& column = content().add<Group>();
    column.x = pleaX * dp;
    // Five stars centred on the column, from -60 to 60 dp.
    for (int star = -2; star <= 2; ++star) {
        column.add<Sprite>({.name = "star_small_full.png",
                            .height = 24 * dp,
                            .color = palette::gold,
                            .x = star * starPitch * dp,
                            .y = starsY * dp});
    }
    column.add<Sprite>({.name = "rate_icon_heart.png", .height = 60 * dp, .y = heartY * dp});
    column.add<Text>({.text = ui().getString(StringKey::RATE_REMINDER_CONTENT),
                      .fontSize = 14 * dp,
                      .color = palette::body,
                      .y = bodyTop * dp,
                      .anchorY = 0,
                      .width = pleaWidth * dp,
                      .align = TextAlign::Center});
}

// The press handler keeps a reference to the signal, so pass a member of this popup, not a
// temporary.
ActionZoomButton& RateReminderr::addButton(StringKey label, int row, const Signal<>& answer) {
    return addAccentButton(content(),
                           {.text = ui().getString(label),
                            .fontSize = 15 * dp,
                            .size = {buttonSize.width * dp, buttonSize.height * dp},
                            .position = Point{buttonX, middleButtonY + row * buttonPitch} * dp,
                            .onPress = [this, &answer] { closeWith(answer); }});
}

// Answers given while the popup is not shown are ignored, so a second tap during closing does not
// hide it again or send another answer. The signal goes out from the callback of hide(), not at
// the tap.
void RateReminderr::closeWith(const Signal<>& answer) {
    if (showState())
        hide([&answer] { answer.emit(); });
}

} // namespace virelle
