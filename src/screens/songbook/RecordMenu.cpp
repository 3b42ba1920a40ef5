/*
 * Builds a floating menu with two buttons and moves it sideways between a parking place past the
 * right edge and a place inside it. Parking and sliding write the same button position, so both
 * cancel a running slide first; otherwise its next step would overwrite the new place.
 */
#include "screens/songbook/RecordMenu.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "ui/layout/Align.h"

namespace virelle {

namespace {

constexpr double edgeDistance = 40;
constexpr Milliseconds slideTime = 500ms;

double parkedX() {
    // With a right edge at 400 and a `dp` of 1, the parked x is 440 and the x on screen is 360.
    return screenBounds().right + edgeDistance * dp;
}

Sprite::Options icon(const char* name, double size) {
    return {.name = name, .height = size * dp};
}

FloatButtonManagerViolin::Options menuOptions(const RecordMenu::Options& options) {
    return {.x = parkedX(),
            .y = screenBounds().bottom - options.height,
            .yDirection = -1,
            .focusedColor = Color::grey(0.85),
            .buttons = {{.normalIcon = icon("float_btn_add.png", 28),
                         .actionIcon = icon("icon_record.png", 30),
                         .backgroundColor = Color::hex(0x2fb560),
                         .label = "Record new song",
                         .action = options.recordNewSong},
                        {.normalIcon = icon("result_shape_songbook.png", 24),
                         .backgroundColor = Color::hex(0xf5931e),
                         .iconXOffset = -2 * dp,
                         .label = "Rescan for MIDI files",
                         .action = options.openMIDI}}};
}

} // namespace

RecordMenu::RecordMenu(const Options& options) : FloatButtonManagerViolin(menuOptions(options)) {}

void RecordMenu::park() {
    m_sliding.cancel();
    moveButton(parkedX());
}

void RecordMenu::slideTo(bool isOnScreen) {
    m_sliding.cancel();
    m_sliding = transitions().animate(
        *this, {.from = getButtonPosition().x,
                .to = isOnScreen ? screenBounds().right - edgeDistance * dp : parkedX(),
                .time = slideTime,
                .easing = isOnScreen ? Easing::OutQuart : Easing::OutQuad,
                .onStep = [this](double buttonX) { moveButton(buttonX); }});
}

} // namespace virelle
