#pragma once

#include "engine/graphics/private/Stamp.h"

namespace virelle {

/// A picture in memory that follows the frames of a screen. It paints only where a frame differs
/// from the one before, and on all cores.
class FrameBuffer {
public:
    /// Makes the picture show the stamps on black, and answers the parts that it has painted.
    std::vector<QRect> update(QSize pixels, const Stamps& stamps);
    const QImage& image() const { return m_image; }

private:
    QImage m_image;
    Stamps m_stamps;
};

} // namespace virelle
