/*
 * Floats a "+points" text up from a scored note and fades it out. show() starts a text and makes
 * it the newest; setPoints() and restartFade() then act on that one while older texts finish
 * alone. Each text removes itself when its fade completes, after which the handle is empty and
 * both calls do nothing.
 */
#include "screens/fun/PointsDisplay.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "screens/fun/rules/RunScore.h"
#include "ui/text/BitmapText.h"

namespace virelle {

// The font has pictures for the plus sign and the digits only, so the points must not be negative.
PointsDisplay::PointsDisplay()
    : m_font({.characters = "+0123456789",
              .prefix = "number_",
              .suffix = ".png",
              .fontHeight = 22 * deviceScale}) {}

void PointsDisplay::show(int points, Point position) {
    m_newest = add<BitmapText>(m_font);
    m_newest->setPosition(position);
    transitions().to(*m_newest, {.y = position.y - 50 * deviceScale, .time = 400ms});
    setPoints(points);
    // Lets go of the previous text's fade without cancelling it. Otherwise restartFade() would
    // cancel it, and that text would stay on the screen for good.
    m_fadeOut = {};
    restartFade();
}

void PointsDisplay::setPoints(int points) {
    if (m_newest)
        m_newest->setText("+" + std::to_string(points));
}

void PointsDisplay::restartFade() {
    if (!m_newest)
        return;
    BitmapText& text = *m_newest;
    m_fadeOut.cancel();
    text.alpha = 1;
    // InExpo keeps the text almost opaque for most of its life: halfway through, alpha is still
    // about 0.97. A held note that keeps calling this therefore shows steady points.
    m_fadeOut = transitions().to(text, {.alpha = 0,
                                        .time = RunScore::reportLifetime,
                                        .easing = Easing::InExpo,
                                        .onComplete = [&text] { text.removeSelf(); }});
}

} // namespace virelle
