/*
 * Builds a fixed row of equal dots once and marks the current page by opacity alone.
 */
#include "screens/shell/intro/PageIndicator.h"

#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

constexpr double dimAlpha = 0.5;

} // namespace

PageIndicator::PageIndicator(const Options& options) {
    // A double, so that an odd count halves exactly: three dots stand at -1, 0 and 1 gaps.
    const double count = options.numberPage;
    for (int i = 1; i <= options.numberPage; ++i) {
        // Four dots with a gap of 18 stand at -27, -9, 9 and 27.
        m_dots.push_back(add<Sprite>({.image = options.imageSrc,
                                      .width = options.pointerSize,
                                      .height = options.pointerSize,
                                      .x = (i - count / 2 - 0.5) * options.gap}));
    }
    setIndex(1);
}

void PageIndicator::setIndex(int page) {
    for (std::size_t i = 0; i < m_dots.size(); ++i)
        m_dots[i].get().alpha = static_cast<int>(i) + 1 == page ? 1 : dimAlpha;
}

} // namespace virelle
