/*
 * Scales the picture's centred box, then shifts it to (x, y).
 */
#include "engine/graphics/Mask.h"

namespace virelle {

Bounds Mask::bounds() const {
    return Transform{.a = xScale, .d = yScale, .tx = x, .ty = y}.map(Bounds::centred(picture.size));
}

} // namespace virelle
