/*
 * Turns the wanted size of a mask into the scale factors that the object's mask takes.
 */
#include "ui/sprite/Masking.h"

namespace virelle {

namespace {

constexpr double standardMaskSide = 554;

} // namespace

void setMask(DisplayObject& object, Picture mask, const MaskPlacement& placement) {
    // A width of 277 gives 277 / 554 = 0.5, an unset one gives 1.
    object.mask = Mask{
        .picture = std::move(mask),
        .x = placement.x,
        .y = placement.y,
        .xScale = placement.width.value_or(standardMaskSide) / standardMaskSide,
        .yScale = placement.height.value_or(standardMaskSide) / standardMaskSide,
    };
}

} // namespace virelle
