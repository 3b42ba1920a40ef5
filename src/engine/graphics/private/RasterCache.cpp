/*
 * Makes rasters on demand and keeps them on three shelves, for pictures, shapes and texts. A
 * request builds a key from what decides the pixels, and its lambda runs only when the shelf has
 * nothing under that key. Pictures are cut, scaled, tinted, masked and trimmed in that order,
 * while shapes and texts are painted from their outlines. endFrame belongs after the requests of a
 * frame, because the shelves add up what was asked for until then.
 */
#include "engine/graphics/private/RasterCache.h"

#include "engine/graphics/private/Bitmap.h"
#include "engine/graphics/private/Outlines.h"
#include "engine/graphics/private/QtGeometry.h"

#include <QPainter>

#include <span>

namespace virelle {

namespace {

/// Enough for the scene under a full-screen page to come back without a stall.
constexpr qsizetype spareScreensOfPictures = 5;

template <typename Paint>
QImage rasterise(const RasterCache::Grid& grid, Paint paint) {
    QImage image(grid.area.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Points are scaled first and shifted second, as Qt applies the latest call first: at scale 2,
    // with an area that starts at 10, x = 8 lands in column 6.
    painter.translate(-grid.area.topLeft());
    painter.scale(grid.scale.width(), grid.scale.height());
    paint(painter);
    return image;
}

std::span<QRgb> pixelsOf(QImage& image) {
    // Needs a format of 32 bits per pixel. The call to bits() detaches the image, so a sheet that
    // shares its pixels stays as it was.
    return {reinterpret_cast<QRgb*>(image.bits()), image.sizeInBytes() / sizeof(QRgb)};
}

void multiply(QImage& image, QRgb tint) {
    const int red = qRed(tint);
    const int green = qGreen(tint);
    const int blue = qBlue(tint);
    for (QRgb& pixel : pixelsOf(image))
        pixel = qRgba(qRed(pixel) * red / 255, qGreen(pixel) * green / 255,
                      qBlue(pixel) * blue / 255, qAlpha(pixel));
}

/// The bounds of the pixels that are not wholly transparent.
QRect inkOf(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image.rect();
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int left = 0;
        int right = image.width();
        while (left < right && qAlpha(row[left]) == 0)
            ++left;
        while (left < right && qAlpha(row[right - 1]) == 0)
            --right;
        // A wholly transparent row ends with both equal and adds nothing.
        if (left < right)
            ink |= QRect(left, y, right - left, 1);
    }
    return ink;
}

/// Transparent pixels cost as much to paint as any, so only those stay that smooth an edge.
QImage trimmed(QImage image, QSize margin) {
    const QMargins room(margin.width(), margin.height(), margin.width(), margin.height());
    // One pixel more than the ink on each side, but never beyond the margin. An image without ink
    // and margin shrinks to a single transparent pixel.
    const QRect kept = inkOf(image).adjusted(-1, -1, 1, 1) & (image.rect() + room);
    if (kept == image.rect())
        return image;
    // The copy may reach outside the image, where it is filled with zeros. These are transparent
    // only in a format with alpha.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    image = image.copy(kept);
    image.setOffset(kept.topLeft());
    return image;
}

QImage prepare(const QImage& sheet, const QRect& source, const RasterCache::PictureForm& form) {
    QImage image = source == sheet.rect() ? sheet : sheet.copy(source);
    if (form.size != image.size())
        image = image.scaled(form.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (form.tint != qRgb(255, 255, 255))
        multiply(image, form.tint);
    if (form.isMask) {
        // Premultiplied colours are darker where they are more transparent, so white at half
        // opacity gives a half-opaque mask. Trimming comes later, and can cut off what was black.
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        for (QRgb& pixel : pixelsOf(image))
            pixel = qRgba(0, 0, 0, qGray(pixel));
    }
    return trimmed(std::move(image), form.margin);
}

} // namespace

QImage RasterCache::picture(const Picture& picture, const PictureForm& form) {
    const QImage& sheet = picture.bitmap->image();
    const QRect source = toQt(picture.source).toAlignedRect();
    // Qt changes the cache key when an image's pixels are modified, so a changed sheet does not
    // find its old rasters.
    return m_pictures.findOrMake({sheet.cacheKey(), source, form},
                                 [&] { return prepare(sheet, source, form); });
}

QImage RasterCache::shape(const draw::Shape& shape, const Grid& grid) {
    return m_shapes.findOrMake({shape, grid}, [&] {
        return rasterise(grid, [&](QPainter& painter) { paintOutline(painter, shape); });
    });
}

QImage RasterCache::text(const TextLayout& layout, const Color& color, const Grid& grid) {
    // Keyed by content, so separate layouts of the same text and style share a raster.
    return m_texts.findOrMake({layout.text(), layout.style(), color, grid}, [&] {
        return rasterise(grid, [&](QPainter& painter) { paintOutline(painter, layout, color); });
    });
}

void RasterCache::endFrame(QSize screen) {
    // In bytes: 8,294,400 for a screen of 1920 by 1080.
    const qsizetype screenful = sizeof(QRgb) * screen.width() * screen.height();
    m_pictures.endFrame(spareScreensOfPictures * screenful);
    m_shapes.endFrame(screenful);
    m_texts.endFrame(screenful);
}

} // namespace virelle
