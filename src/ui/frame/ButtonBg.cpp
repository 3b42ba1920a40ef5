#include "ui/frame/ButtonBg.h"

#include "ui/sprite/Sprite.h"

#include <cmath>

namespace virelle {

ButtonBg::ButtonBg(const Options& options) {
    // The pieces overlap by this much, so that no seam shows.
    constexpr double overlap = 1;
    const Sprite::Options cap{
        .name = options.sprite, .height = options.height, .color = options.color};
    auto& left = add<Sprite>(cap);
    auto& right = add<Sprite>(cap);
    right.xScale = -right.xScale;

    const double capWidth = left.contentWidth();
    const double middleWidth = options.width - 2 * capWidth;
    if (middleWidth < 0) {
        left.x = -capWidth / 2;
        right.x = capWidth / 2 - overlap;
        return;
    }
    add<Sprite>({.name = options.middleSprite,
                 .width = middleWidth,
                 .height = options.height,
                 .color = options.color});
    right.x = std::ceil((middleWidth + capWidth) / 2 - overlap);
    left.x = -right.x;
}

} // namespace virelle
