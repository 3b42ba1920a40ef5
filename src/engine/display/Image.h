#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/graphics/Effect.h"

namespace virelle {

/// Shows one picture, at first in its own size.
class Image : public DisplayObject {
public:
    explicit Image(Picture picture);

    /// Multiplies the pixels: a white picture takes this colour.
    Color tint;
    /// A custom effect that the picture is drawn through, after the tint.
    std::optional<Filter> filter;

    const Picture& picture() const { return m_picture; }
    /// The size becomes that of the new picture.
    void setPicture(Picture picture);

    Bounds localBounds() const override { return Bounds::centred(m_size); }
    void setSize(Size size) override { m_size = size; }

protected:
    void recordContent(DisplayList& list, const DrawState& state) const override;

private:
    Picture m_picture;
    Size m_size;
};

} // namespace virelle
