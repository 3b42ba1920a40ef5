/*
 * Moves a group of content between a resting place at one edge and a place just beyond it. `show`
 * and `hide` both go through `slide`, which moves the content while it fades the whole popup, and
 * the fade carries the completion.
 */
#include "ui/popup/SlidePopup.h"

#include "engine/Runtime.h"

namespace virelle {

namespace {

constexpr Milliseconds slideTime = 250ms;
constexpr double faintAlpha = 0.1;

} // namespace

SlidePopup::SlidePopup(Edge edge) : m_edge(edge), m_content(add<Group>()) {
    const Bounds screen = screenBounds();
    auto& sheet = add<Rectangle>({.width = screen.width(),
                                  .height = screen.height(),
                                  .anchorX = 0,
                                  .anchorY = 0,
                                  .color = Color::black(0.7)});
    // The content group was added before it, in the initialiser list, so the dimming has to go
    // behind.
    sheet.toBack();
    addInputBlocker(sheet);
    m_content.anchorChildren = true;
    isVisible = false;
}

void SlidePopup::setContent() {
    const Bounds screen = screenBounds();
    const double half = m_content.height() / 2;
    m_content.setPosition({screen.center().x, m_edge == Edge::Top ? half : screen.bottom - half});
}

void SlidePopup::show(Action done) {
    toFront();
    setContent();
    // `setContent` has just written the resting y, which becomes the target while the content
    // jumps out of sight. At the bottom of an 800 unit screen, content 200 high goes from 900 to
    // 700.
    const double restY = std::exchange(m_content.y, offScreenY());
    alpha = faintAlpha;
    slide(restY, Easing::OutExpo, {.alpha = 1, .onComplete = std::move(done)});
}

void SlidePopup::hide(Action done) {
    alpha = 1;
    const auto finish = [this, done = std::move(done)] {
        isVisible = false;
        runIfSet(done);
    };
    slide(offScreenY(), Easing::InExpo,
          {.alpha = faintAlpha, .easing = Easing::InExpo, .onComplete = finish});
}

double SlidePopup::offScreenY() const {
    const double half = m_content.height() / 2;
    return m_edge == Edge::Top ? -half : screenBounds().bottom + half;
}

void SlidePopup::slide(double y, Easing easing, Tween fade) {
    // A `hide` may come during a `show`: without this, old and new tweens would pull on the same y
    // and alpha.
    transitions().cancel(*this);
    transitions().cancel(m_content);
    isVisible = true;
    m_content.setScale(1);
    transitions().to(m_content, {.y = y, .time = slideTime, .easing = std::move(easing)});
    fade.time = slideTime;
    transitions().to(*this, std::move(fade));
}

} // namespace virelle
