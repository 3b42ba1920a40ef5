#pragma once

#include "engine/display/DisplayObject.h"

namespace virelle {

/// A disc, or with a transparent colour and a stroke, a ring.
class Circle : public DisplayObject {
public:
    struct Options {
        double x = 0;
        double y = 0;
        double radius = 0;
        Color color;
        Stroke stroke;
    };

    explicit Circle(const Options& options);

    double radius;
    Color color;
    Stroke stroke;

    Bounds localBounds() const override { return {-radius, -radius, radius, radius}; }
    void setSize(Size size) override;

protected:
    void recordContent(DisplayList& list, const DrawState& state) const override;
};

} // namespace virelle
