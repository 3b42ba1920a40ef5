#include "ui/frame/RoundedBackground.h"

#include "engine/display/Container.h"
#include "engine/display/Rectangle.h"
#include "ui/sprite/Masking.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

RoundedBackground::RoundedBackground(const Options& options) {
    constexpr Size maskedSize{600, 98};
    auto& window =
        add<Container>({.x = options.width / 2, .width = options.width, .height = options.height});
    auto& bar = window.add<Rectangle>({.x = options.width / 2,
                                       .width = maskedSize.width,
                                       .height = maskedSize.height,
                                       .anchorX = 1,
                                       .color = options.color,
                                       .gradient = options.gradient});
    setMask(bar, singleImage("mask_bg_rank.jpg"));
    bar.scaleToHeight(options.height);
}

} // namespace virelle
