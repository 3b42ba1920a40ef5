#include "ui/sprite/Masking.h"

#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

constexpr double standardMaskSide = 554;
constexpr double rectangleMaskSide = 200;

} // namespace

void setMask(DisplayObject& object, Picture mask, const MaskPlacement& placement) {
    object.mask = Mask{
        .picture = std::move(mask),
        .x = placement.x,
        .y = placement.y,
        .xScale = placement.width.value_or(standardMaskSide) / standardMaskSide,
        .yScale = placement.height.value_or(standardMaskSide) / standardMaskSide,
    };
}

ZelContainer::ZelContainer(Size size) {
    setMask(*this, singleImage("mask_rect.png"));
    setWidth(size.width);
    setHeight(size.height);
}

void ZelContainer::setWidth(double clipWidth) {
    mask->xScale = clipWidth / rectangleMaskSide;
}

void ZelContainer::setHeight(double clipHeight) {
    mask->yScale = clipHeight / rectangleMaskSide;
}

} // namespace virelle
