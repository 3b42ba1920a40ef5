#pragma once

#include "core/Device.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

/// A sprite of the small widgets, whose pictures are drawn at three pixels to the dp.
inline Sprite::Options iconSprite(std::string name, Color color = {}, double factor = 1) {
    const double scale = device().resourceScale / deviceScale * factor * dp / 3;
    return {.name = std::move(name), .scale = scale, .color = color};
}

} // namespace virelle
