/*
 * Stores its points relative to the first, so moving the object moves the whole line.
 */
#include "engine/display/Line.h"

#include "engine/graphics/DisplayList.h"

namespace virelle {

Line::Line(const Options& options) : stroke(options.stroke) {
    // Throws std::out_of_range when there are no points.
    setPosition(options.points.at(0));
    for (const Point point : options.points)
        m_points.push_back(point - position());
}

Bounds Line::localBounds() const {
    // Zero bounds suit as a start, since the first point is (0, 0). The stroke's width is not
    // counted.
    Bounds bounds;
    for (const Point point : m_points)
        bounds = bounds.united({point.x, point.y, point.x, point.y});
    return bounds;
}

void Line::recordContent(DisplayList& list, const DrawState& state) const {
    list.steps.push_back({state, draw::Line{m_points, stroke}});
}

} // namespace virelle
