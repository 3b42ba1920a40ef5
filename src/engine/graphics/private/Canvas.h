#pragma once

#include "engine/graphics/private/RasterCache.h"
#include "engine/graphics/private/Stamp.h"

#include <span>

namespace virelle {

/// Turns the steps of a display list into stamps for a part of any paint device.
///
/// Whatever has a curved or slanted edge is drawn from a smooth raster with a transparent margin.
/// So OpenGL needs no multisampling, and gives the same picture as a QImage does.
class Canvas {
public:
    using Steps = std::span<const DrawStep>;

    /// `view` maps content coordinates to the device's pixels, of which only `area` is painted.
    static Stamps stampsOf(Steps steps, RasterCache& cache, const QTransform& view,
                           const QRect& area);

private:
    Canvas(RasterCache& cache, const QTransform& view, const QRect& area);

    void paint(Steps steps);
    void paint(const draw::Image& image, const DrawState& state);
    void paint(const draw::Shape& shape, const DrawState& state);
    void paint(const draw::Line& line, const DrawState& state);
    void paint(const draw::Text& text, const DrawState& state);
    void paint(const draw::BeginClip& clip, const DrawState& state, Steps inside);
    void paint(const draw::BeginMask& mask, const DrawState& state, Steps inside);
    void paint(const draw::BeginWipe& wipe, const DrawState& state, Steps inside);
    void paint(const draw::End&, const DrawState&) {}

    /// Paints the steps apart, and lets them show where `paintStencil` paints within the bounds.
    void paintThrough(Steps steps, const DrawState& state, const QRectF& bounds,
                      const std::function<void(QPainter&)>& paintStencil);
    void fillUpright(const draw::Shape& shape, const QTransform& toPixels);
    void blit(const QImage& image, const QRectF& target, const QTransform& toPixels,
              std::optional<Filter> filter = std::nullopt);
    void blit(const QImage& image, const RasterCache::Grid& grid, const QTransform& toPixels);
    /// Begins the next stamp, of something within the bounds, unless none of it would show.
    bool prepare(const DrawState& state, double alpha, const QRectF& pixelBounds);
    void add(decltype(Stamp::what) what, const QRect& bounds);
    QTransform toPixelsOf(const DrawState& state) const;

    RasterCache& m_cache;
    QTransform m_view;
    QRect m_area;
    Stamp m_next;
    Stamps m_stamps;
};

} // namespace virelle
