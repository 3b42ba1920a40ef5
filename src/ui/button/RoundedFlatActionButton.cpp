/*
 * Stacks a hidden fill, an outline and a text, and shows the fill between touch-in and touch-out.
 * A completed press is passed on through performAction.
 */
#include "ui/button/RoundedFlatActionButton.h"

#include "core/Device.h"
#include "ui/frame/ButtonBg.h"

namespace virelle {

// The fill is 3 dp smaller than the button both ways, and half its height as radius makes its ends
// round: a height of 43 dp gives a fill of 40 dp with a radius of 20 dp.
RoundedFlatActionButton::RoundedFlatActionButton(const Options& options)
    : m_activeBackground(add<Rectangle>({.width = options.width - 3 * dp,
                                         .height = options.height - 3 * dp,
                                         .cornerRadius = (options.height - 3 * dp) / 2,
                                         .color = options.activeBackgroundColor})) {
    m_activeBackground.isVisible = false;
    add<ButtonBg>({.width = options.width,
                   .height = options.height,
                   .sprite = "button_bkg_empty_a.png",
                   .color = options.color,
                   .middleSprite = "button_bkg_empty_b.png"});
    add<Text>({.text = options.text,
               .font = options.font,
               .fontSize = options.fontSize.value_or(16 * dp),
               .color = options.color});
}

void RoundedFlatActionButton::onTouchIn(const TouchEvent&) {
    m_activeBackground.isVisible = true;
}

void RoundedFlatActionButton::onTouchOut(const TouchEvent&) {
    m_activeBackground.isVisible = false;
}

// Leaves the fill alone, since hiding it belongs to onTouchOut.
bool RoundedFlatActionButton::perform(const TouchEvent&) {
    performAction.emit();
    return true;
}

} // namespace virelle
