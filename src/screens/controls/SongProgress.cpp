/*
 * Draws a faint full-width track along the top of the screen with a solid bar over it, which is
 * scaled to the progress.
 */
#include "screens/controls/SongProgress.h"

#include "core/Device.h"
#include "engine/display/Rectangle.h"
#include "ui/layout/Align.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr Color gold = Color::hex(0xf6c453);
constexpr double trackAlpha = 0.25;

// The zero anchors pin the bar to its top left corner, so scaling it in x grows it rightwards.
Rectangle::Options bar(Color color) {
    const Bounds screen = screenBounds();
    return {.x = screen.left,
            .y = screen.top,
            .width = screen.width(),
            .height = 4 * deviceScale,
            .anchorX = 0,
            .anchorY = 0,
            .color = color};
}

} // namespace

SongProgress::SongProgress() {
    add<Rectangle>(bar(gold.withAlpha(trackAlpha)));
    m_activeBar = &add<Rectangle>(bar(gold));
    setProgress(0);
}

void SongProgress::setProgress(double progress) {
    // At zero or below the bar is hidden and keeps its last scale. Otherwise 0.25 covers the left
    // quarter.
    m_activeBar->isVisible = progress > 0;
    if (progress > 0)
        m_activeBar->xScale = std::min(progress, 1.0);
}

} // namespace virelle
