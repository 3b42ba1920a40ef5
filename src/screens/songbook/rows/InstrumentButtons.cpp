/*
 * Lays three overlapping buttons on a tray that slides in and out of the container, and reports
 * presses through one signal. The constructor parks the tray one full width to the right, so the
 * buttons stay out of sight until slideIn runs. Both slide methods go through slide, which also
 * keeps the state that isSlidingBack reads. A press only emits its instrument; the sign of what is
 * playing moves when the host calls mark.
 */
#include "screens/songbook/rows/InstrumentButtons.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "screens/controls/InstrumentChoice.h"
#include "screens/songbook/SongbookStyle.h"
#include "ui/button/ActionButton.h"
#include "ui/sprite/AnimatedSprite.h"

namespace virelle {

namespace {

namespace style = songbookStyle;

// In dp, from one button's left edge to the next. The width below follows from it: 207 - 2 * 65 =
// 77, so neighbours overlap by 12 and the third button ends flush with the tray.
constexpr double pitch = 65;
/// Each button lies over the square end of the one before it.
constexpr double buttonWidth = InstrumentButtons::totalWidth - 2 * pitch;
constexpr Color pressedColor = Color::hex(0xcfdff5);
constexpr Color disabledColor = Color::grey(0.75);

} // namespace

InstrumentButtons::InstrumentButtons(const Options& options)
    : Container({.x = options.right - totalWidth * dp / 2,
                 .width = totalWidth * dp,
                 .height = options.height}),
      m_tray(add<Group>()) {
    m_tray.x = width();
    // Answering true ends the tap here, so that it does not also reach the row beneath.
    m_tray.tap.connect(*this, [](const TapEvent&) { return true; });

    // Positions count from the container's centre, so the first button starts half a width to the
    // left. The order matters too: a later button is drawn over the end of the earlier one.
    double left = -width() / 2;
    for (const Instrument instrument : {Instrument::Cello, Instrument::Viola, Instrument::Violin}) {
        addButton(instrument, left,
                  instrument == Instrument::Violin || options.isAvailable[instrument]);
        left += pitch * dp;
    }
}

void InstrumentButtons::slideIn(Milliseconds time) {
    slide(true, time, Easing::OutQuint);
}

void InstrumentButtons::slideBack(Milliseconds time) {
    slide(false, time, Easing::InBack);
}

// The markers exclude one another: the chosen one shows and runs, and the others are hidden and
// paused so that they do not animate unseen.
void InstrumentButtons::mark(Instrument instrument) {
    for (const Instrument each : allInstruments) {
        AnimatedSprite& marker = *m_markers[each];
        marker.isVisible = each == instrument;
        if (marker.isVisible)
            marker.play();
        else
            marker.pause();
    }
}

void InstrumentButtons::addButton(Instrument instrument, double left, bool isEnabled) {
    const InstrumentLook& face = instrumentLooks[instrument];
    const auto shape = [this](Color color) {
        return Sprite::Options{.name = "songbook_part_button.png",
                               .width = buttonWidth * dp,
                               .height = height(),
                               .color = color};
    };
    auto& button = m_tray.add<ActionButton>(
        {.normal = shape(style::selectedCard), .active = shape(pressedColor)});
    button.x = left + buttonWidth * dp / 2;
    button.setEnabled(isEnabled);
    button.performAction.connect(*this, [this, instrument](Point) { pressed.emit(instrument); });

    button.add<Sprite>({.name = face.icon,
                        .height = 36 * dp,
                        .color = isEnabled ? face.color : disabledColor,
                        .x = 3 * dp,
                        .y = -9 * dp});
    button.add<Text>({.text = face.name,
                      .fontSize = 12 * dp,
                      .color = isEnabled ? style::ink : disabledColor,
                      .x = -2 * dp,
                      .y = 19 * dp});
    auto& marker = button.add<AnimatedSprite>({.name = "preview_anim",
                                               .height = 12 * dp,
                                               .color = style::accent,
                                               .x = -17 * dp,
                                               .y = -20 * dp});
    marker.isVisible = false;
    m_buttons[instrument] = &button;
    m_markers[instrument] = &marker;
}

// A running slide is cancelled first, or two transitions would pull the tray to different places.
// With a time of zero the tray jumps, and isSlidingBack stays false.
void InstrumentButtons::slide(bool isIn, Milliseconds time, Easing easing) {
    const double restX = isIn ? 0 : width();
    m_isIn = isIn;
    m_sliding.cancel();
    if (time > 0ms)
        m_sliding = transitions().to(m_tray, {.x = restX, .time = time, .easing = easing});
    else
        m_tray.x = restX;
}

} // namespace virelle
