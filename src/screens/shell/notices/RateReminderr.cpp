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
constexpr double pleaX = -100;
constexpr double pleaWidth = 250;
constexpr double titleY = -80;
constexpr double starsY = titleY + 32;
constexpr double starPitch = 19;
constexpr double bodyTop = 44;
constexpr Size buttonSize{180, 44};
constexpr double buttonX = 140;
constexpr double buttonPitch = 66;

} // namespace

RateReminderr::RateReminderr(Ui& ui) : Popup(ui, {.removeOnHide = true}) {
    addNoticeFrame(content(), {frameSize.width * dp, frameSize.height * dp});
    addPlea();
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
    column.add<Text>({.text = "Enjoying Violin Virelle",
                      .font = Font::SystemBold,
                      .fontSize = 15 * dp,
                      .color = Color::grey(0.3),
                      .y = titleY * dp});
    for (int star = -2; star <= 2; ++star) {
        column.add<Sprite>({.name = "star_small_full.png",
                            .height = 12 * dp,
                            .color = Color::rgb(230, 181, 37),
                            .x = star * starPitch * dp,
                            .y = starsY * dp});
    }
    column.add<Sprite>({.name = "rate_icon_heart.png", .height = 55 * dp});
    column.add<Text>({.text = ui().getString(StringKey::RATE_REMINDER_CONTENT),
                      .fontSize = 14 * dp,
                      .color = palette::body,
                      .y = bodyTop * dp,
                      .anchorY = 0,
                      .width = pleaWidth * dp,
                      .align = TextAlign::Center});
}

ActionZoomButton& RateReminderr::addButton(StringKey label, int row, const Signal<>& answer) {
    return addAccentButton(content(), {.text = ui().getString(label),
                                       .fontSize = 14 * dp,
                                       .size = {buttonSize.width * dp, buttonSize.height * dp},
                                       .position = Point{buttonX, row * buttonPitch} * dp,
                                       .onPress = [this, &answer] { closeWith(answer); }});
}

void RateReminderr::closeWith(const Signal<>& answer) {
    if (showState())
        hide([&answer] { answer.emit(); });
}

} // namespace virelle
