#pragma once

#include "engine/graphics/DisplayList.h"

#include <QBrush>
#include <QImage>
#include <QTransform>

class QPainter;

namespace virelle {

/// One operation of a painter, in device pixels and with all that it needs at hand. So any thread
/// can paint it, and two equal stamps change the same pixels in the same way.
struct Stamp {
    struct Raster {
        /// From the image's pixels to the device's.
        QTransform map;
        bool isSmooth = true;
        QImage image;
        /// With an effect. It runs only where the painter has OpenGL.
        std::optional<Filter> filter;

        bool operator==(const Raster&) const = default;
    };

    /// Covers the stamp's bounds.
    struct Fill {
        QBrush brush;

        bool operator==(const Fill&) const = default;
    };

    /// A shape that is too large for a raster.
    struct Outline {
        QTransform map;
        draw::Shape shape;

        bool operator==(const Outline&) const = default;
    };

    /// No pixel outside of these changes.
    QRect bounds;
    QRect clip;
    double opacity = 1;
    BlendMode blendMode = BlendMode::Normal;
    std::variant<Fill, Raster, Outline> what;

    bool operator==(const Stamp&) const = default;
};

/// Bottom first.
using Stamps = std::vector<Stamp>;

/// Paints what the stamps put within the area, and leaves the rest of the device alone.
void paintStamps(QPainter& painter, const Stamps& stamps, const QRect& area);

} // namespace virelle
