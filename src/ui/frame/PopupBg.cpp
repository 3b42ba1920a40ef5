#include "ui/frame/PopupBg.h"

#include "core/Device.h"
#include "core/Utilities.h"

namespace virelle {

namespace {

constexpr double headerBandPixels = 106;

SlicedImage::Options registered(const PopupBg::Options& options) {
    const SliceInsets insets{.left = options.sideInset,
                             .right = options.sideInset,
                             .top = options.capInset,
                             .bottom = options.capInset,
                             .relative = true};
    std::string path = imageDir + options.image;
    if (options.frame)
        path = registerSlicedFrame(*options.frame, insets);
    else
        registerSlicedImage(path, insets);
    const double defaultScale = deviceScale / device().resourceScale * 640 / 1080;
    return {.path = path,
            .width = options.width,
            .height = options.height,
            .baseScale = options.baseScale.value_or(defaultScale),
            .x = options.x,
            .y = options.y};
}

} // namespace

PopupBg::PopupBg(const Options& options) : SlicedImage(registered(options)) {
    setFillColor(options.color);
}

double PopupBg::getBaseScale(double headerHeight) {
    return headerHeight / (headerBandPixels * device().resourceScale);
}

} // namespace virelle
