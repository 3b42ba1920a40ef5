/*
 * Takes position, anchor and size from its options, then records itself as one shape step with a
 * box centred on the object's own origin, so a later change of size grows it evenly both ways.
 */
#include "engine/display/Rectangle.h"

#include "engine/graphics/DisplayList.h"

namespace virelle {

Rectangle::Rectangle(const Options& options)
    : color(options.color), gradient(options.gradient), stroke(options.stroke),
      cornerRadius(options.cornerRadius), m_size{options.width, options.height} {
    setPosition({options.x, options.y});
    setAnchor(options.anchorX, options.anchorY);
}

void Rectangle::recordContent(DisplayList& list, const DrawState& state) const {
    list.steps.push_back(
        {state, draw::Shape{localBounds(), cornerRadius, color, gradient, stroke}});
}

} // namespace virelle
