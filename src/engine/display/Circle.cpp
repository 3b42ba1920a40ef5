/*
 * Draws a circle around its own origin, with a radius that can also be set through a width or
 * height.
 */
#include "engine/display/Circle.h"

#include "engine/graphics/DisplayList.h"

namespace virelle {

Circle::Circle(const Options& options)
    : radius(options.radius), color(options.color), stroke(options.stroke) {
    setPosition({options.x, options.y});
}

void Circle::setSize(Size size) {
    // setWidth() and setHeight() pass the other side unchanged, so the side that differs counts:
    // at radius 10, {20, 30} gives 15.
    radius = (size.width != width() ? size.width : size.height) / 2;
}

void Circle::recordContent(DisplayList& list, const DrawState& state) const {
    list.steps.push_back({state, draw::Shape{localBounds(), radius, color, std::nullopt, stroke}});
}

} // namespace virelle
