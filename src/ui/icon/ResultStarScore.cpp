/*
 * Shows a partly filled star by changing the height of a window that holds a gold copy of it. A
 * fill either sets the height at once or lets a transition step it, and reAlign follows each
 * change. A fill starts from the present level unless reset is called first.
 */
#include "ui/icon/ResultStarScore.h"

#include "engine/Runtime.h"
#include "engine/display/Container.h"
#include "ui/Palette.h"
#include "ui/icon/IconSprite.h"

namespace virelle {

namespace {

Sprite::Options star(Color color) {
    return iconSprite("star_white.png", color, mdp / dp);
}

} // namespace

// The window takes its width from the star and the gold is added to the window, so the members
// must stay declared in this order.
ResultStarScore::ResultStarScore(const Options& options)
    : m_star(add<Sprite>(star(options.unactiveColor))),
      m_window(add<Container>({.width = m_star.contentWidth() + 2})),
      m_gold(m_window.add<Sprite>(star(palette::gold))) {
    reset();
}

void ResultStarScore::fill(double fraction) {
    fill(fraction, {});
}

void ResultStarScore::fill(double fraction, const Rise& rise) {
    if (fraction == 0)
        reset();
    // A fraction of 0 also ends here, already emptied and without onComplete.
    if (fraction <= 0 || fraction > 1)
        return;
    const double level = fraction * m_star.boundsInParent().height();
    if (!rise.time) {
        setLevel(level);
        runIfSet(rise.onComplete);
        return;
    }
    transitions().to(m_window, {.height = level,
                                .time = *rise.time,
                                .delay = rise.delay,
                                .easing = rise.easing,
                                .onStep = [this] { reAlign(); },
                                .onComplete = rise.onComplete});
}

void ResultStarScore::reset() {
    transitions().cancel(m_window);
    setLevel(0);
}

double ResultStarScore::filledFraction() const {
    return m_window.height() / m_star.boundsInParent().height();
}

void ResultStarScore::setLevel(double level) {
    m_window.setHeight(level);
    reAlign();
}

/// Keeps the window's bottom on the star's, and the gold exactly over the star.
void ResultStarScore::reAlign() {
    m_window.isVisible = m_window.height() > 0;
    // For a star 100 high around 0, a window 30 high gets y = 50 - 15 = 35, and the gold's -35
    // inside it cancels that shift.
    m_window.y = m_star.boundsInParent().bottom - m_window.height() / 2;
    m_gold.y = -m_window.y;
}

} // namespace virelle
