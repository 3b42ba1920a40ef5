#pragma once

#include "engine/display/DisplayObject.h"

namespace virelle {

/// A filled rectangle, with round corners if wished. A transparent fill still takes touches.
class Rectangle : public DisplayObject {
public:
    struct Options {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        double anchorX = 0.5;
        double anchorY = 0.5;
        double cornerRadius = 0;
        Color color;
        std::optional<Gradient> gradient;
        Stroke stroke;
    };

    explicit Rectangle(const Options& options);

    /// A sheet of one colour over the whole of an area, such as the screen.
    static Options covering(const Bounds& area, Color color) {
        return {.x = area.center().x,
                .y = area.center().y,
                .width = area.width(),
                .height = area.height(),
                .color = color};
    }

    Color color;
    /// Fills the shape in place of the colour.
    std::optional<Gradient> gradient;
    Stroke stroke;
    double cornerRadius;

    Bounds localBounds() const override { return Bounds::centred(m_size); }
    void setSize(Size size) override { m_size = size; }

protected:
    void recordContent(DisplayList& list, const DrawState& state) const override;

private:
    Size m_size;
};

} // namespace virelle
