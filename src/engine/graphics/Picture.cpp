/*
 * Cuts a part out of a picture by narrowing the source area, while the bitmap stays shared.
 */
#include "engine/graphics/Picture.h"

namespace virelle {

Picture Picture::cut(std::string partName, const Bounds& part) const {
    // With a source 200 wide shown at 100, the factor is 2, so a part starting at 10 begins 20
    // pixels into the source.
    const Transform toPixels{.a = source.width() / size.width,
                             .d = source.height() / size.height,
                             .tx = source.left,
                             .ty = source.top};
    return {std::move(partName), bitmap, toPixels.map(part), part.size()};
}

} // namespace virelle
