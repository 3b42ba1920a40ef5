/*
 * Translates a few options into those of a FlatButton around a fixed arrow sprite, and leaves all
 * behaviour to that class.
 */
#include "ui/button/BackButton.h"

#include "core/Device.h"

namespace virelle {

namespace {

FlatButton::Options flatOptions(const BackButton::Options& options) {
    // At the default height of 60 dp, the arrow is 0.85 * 60 = 51 dp tall.
    const double height = options.height.value_or(60 * dp);
    return {.object = Sprite::Options{.name = "btn_back.png", .height = 0.85 * height},
            .height = height,
            .labelXOffset = options.labelXOffset.value_or(-8 * dp),
            .x = options.x,
            .y = options.y};
}

} // namespace

BackButton::BackButton(const Options& options) : FlatButton(flatOptions(options)) {}

} // namespace virelle
