/*
 * Keeps the ticked state in the visibility of the tick sprite, so that the look and isActive
 * cannot disagree. A press and a call from the host both go through performAction into showTicked.
 */
#include "ui/button/TickButton.h"

#include "core/Device.h"
#include "ui/Palette.h"

namespace virelle {

TickButton::TickButton()
    : m_box(add<Rectangle>({.width = 18 * dp, .height = 18 * dp})),
      m_tick(add<Sprite>({.name = "btn_done.png", .height = 17 * dp})) {
    showTicked(false);
}

void TickButton::performAction() {
    showTicked(!isActive());
}

bool TickButton::perform(const TouchEvent&) {
    performAction();
    return true;
}

void TickButton::showTicked(bool isTicked) {
    m_tick.isVisible = isTicked;
    m_box.color = isTicked ? palette::blue : Color::white();
    m_box.stroke = {.width = 1, .color = isTicked ? palette::blue : Color::grey(0.6)};
}

} // namespace virelle
