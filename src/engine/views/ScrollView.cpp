/*
 * Lets a Scroller hold anything at all by measuring how far its content group reaches.
 */
#include "engine/views/ScrollView.h"

namespace virelle {

ScrollView::ScrollView(const Options& options)
    : Scroller(
          {options.left, options.top, options.left + options.width, options.top + options.height},
          options.direction, options.isBounceEnabled),
      m_isVertical(options.direction == ScrollDirection::Vertical),
      m_endPadding(options.endPadding) {
    if (options.backgroundColor)
        setBackground(*options.backgroundColor);
}

// Content whose bottom lies at 500 with a padding of 20 gives 520; empty room before the origin
// counts too.
double ScrollView::contentLength() const {
    const Bounds bounds = content().localBounds();
    return (m_isVertical ? bounds.bottom : bounds.right) + m_endPadding;
}

} // namespace virelle
