/*
 * Shows progress by widening a container that holds a yellow copy of the bar over the plain one.
 * setProgress sets the width at once or lets a transition grow it, and reAlign follows each change
 * of width to keep the left ends together.
 */
#include "screens/controls/LevelProgress.h"

#include "engine/Runtime.h"
#include "engine/display/Container.h"
#include "ui/icon/IconSprite.h"

namespace virelle {

namespace {

constexpr char barSprite[] = "level_progress.png";
constexpr Color yellow = Color::rgb(255, 243, 0);
constexpr double emptyWidth = 2;
constexpr Milliseconds growthTime = 1000ms;

} // namespace

LevelProgress::LevelProgress()
    : m_totalWidth(add<Sprite>(iconSprite(barSprite)).contentWidth()),
      m_container(add<Container>({.width = emptyWidth, .height = 20 * dp})),
      m_progress(m_container.add<Sprite>(iconSprite(barSprite, yellow))) {
    m_progress.anchorX = 0;
    reset();
}

void LevelProgress::setProgress(double fraction, bool isAnimated, Action onComplete) {
    // Written as a negated range so that NaN is refused too. A refused call leaves a running
    // animation alone.
    if (!(fraction >= 0 && fraction <= 1))
        return;
    // Otherwise an older animation would go on changing the width set below.
    m_growth.cancel();
    m_container.isVisible = fraction > 0;
    if (fraction > 0 && isAnimated) {
        m_growth = transitions().to(m_container, {.width = fraction * m_totalWidth,
                                                  .time = growthTime,
                                                  .easing = Easing::OutQuad,
                                                  .onStep = [this] { reAlign(); },
                                                  .onComplete = std::move(onComplete)});
        return;
    }
    m_container.setWidth(fraction > 0 ? fraction * m_totalWidth : emptyWidth);
    reAlign();
}

double LevelProgress::shownFraction() const {
    // Visibility decides first, as an empty bar still has a width of 2.
    return m_container.isVisible ? m_container.width() / m_totalWidth : 0;
}

void LevelProgress::reAlign() {
    // With a total of 100 and a width of 40, the container's centre goes to -30, so it spans -50
    // to -10, and the sprite starts at -20 from that centre, its left end.
    m_container.x = (m_container.width() - m_totalWidth) / 2;
    m_progress.x = -m_container.width() / 2;
}

} // namespace virelle
