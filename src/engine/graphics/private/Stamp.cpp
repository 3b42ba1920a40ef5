/*
 * Replays stamps on a painter in their order, within an area. Each stamp that touches the area is
 * first offered to the filter programs, and otherwise goes to the paint overload for its kind.
 * Clip and transform carry over from one stamp to the next and are set only when they differ, so
 * every overload must first choose the transform that it needs.
 */
#include "engine/graphics/private/Stamp.h"

#include "engine/graphics/private/EffectProgram.h"
#include "engine/graphics/private/Outlines.h"
#include "engine/graphics/private/QtGeometry.h"

#include <QPainter>

namespace virelle {

namespace {

void useTransform(QPainter& painter, const QTransform& map) {
    if (painter.transform() != map)
        painter.setTransform(map);
}

void paint(QPainter& painter, const Stamp::Raster& raster, const QRect&) {
    const QTransform& map = raster.map;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, raster.isSmooth);
    // Changing the transform between two images can cost OpenGL more than drawing them, so upright
    // ones share one that only mirrors, and are placed by their rectangle.
    const QTransform shared = isUpright(map) ? mirroringOf(map) : map;
    useTransform(painter, shared);
    const QRectF whole = raster.image.rect();
    // For a map that scales x by -2 and shifts by 100, an image 10 wide gets a rectangle from -100
    // to -80, which the shared mirroring puts at 80 to 100.
    painter.drawImage(isUpright(map) ? (map * shared).mapRect(whole) : whole, raster.image);
}

void paint(QPainter& painter, const Stamp::Fill& fill, const QRect& bounds) {
    // The bounds are in device pixels already.
    useTransform(painter, {});
    painter.fillRect(bounds, fill.brush);
}

void paint(QPainter& painter, const Stamp::Outline& outline, const QRect&) {
    useTransform(painter, outline.map);
    paintOutline(painter, outline.shape);
}

} // namespace

void paintStamps(QPainter& painter, const Stamps& stamps, const QRect& area) {
    QRect clip;
    for (const Stamp& stamp : stamps) {
        if (!stamp.bounds.intersects(area))
            continue;
        if (std::exchange(clip, stamp.clip) != stamp.clip) {
            // Qt reads a clip rectangle in the painter's present space, and this one is in device
            // pixels.
            useTransform(painter, {});
            painter.setClipRect(clip & area);
        }
        // A raster whose filter cannot run here goes on to be painted without it.
        if (paintFiltered(painter, stamp, clip & area))
            continue;
        painter.setOpacity(stamp.opacity);
        painter.setCompositionMode(stamp.blendMode == BlendMode::Add
                                       ? QPainter::CompositionMode_Plus
                                       : QPainter::CompositionMode_SourceOver);
        std::visit([&](const auto& what) { paint(painter, what, stamp.bounds); }, stamp.what);
    }
}

} // namespace virelle
