#pragma once

#include "engine/display/DisplayObject.h"

namespace virelle {

/// A line through points of the parent's space. It stands at, and turns about, the first of them.
class Line : public DisplayObject {
public:
    struct Options {
        std::vector<Point> points;
        Stroke stroke{.width = 1};
    };

    explicit Line(const Options& options);

    Stroke stroke;

    Bounds localBounds() const override;

protected:
    void recordContent(DisplayList& list, const DrawState& state) const override;
    Point anchorPoint() const override { return {}; }

private:
    std::vector<Point> m_points;
};

} // namespace virelle
