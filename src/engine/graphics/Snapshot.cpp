/*
 * Paints a display list into an image in memory and answers questions about the result: its size,
 * a pixel, equality, a saved file. Both factories record steps into a list and hand it to the
 * constructor, which turns them into stamps and paints those. The image then sits behind a shared
 * pointer to a const bitmap, so copies of a snapshot share their pixels.
 */
#include "engine/graphics/Snapshot.h"

#include "engine/Runtime.h"
#include "engine/display/Group.h"
#include "engine/graphics/private/Bitmap.h"
#include "engine/graphics/private/Canvas.h"
#include "engine/graphics/private/QtGeometry.h"
#include "engine/host/QtApplication.h"
#include "engine/io/Files.h"

#include <QBuffer>
#include <QPainter>

namespace virelle {

Snapshot Snapshot::ofScreen() {
    DisplayList list;
    runtime().record(list);
    const Size screen = runtime().contentSize();
    return {list, {0, 0, screen.width, screen.height}, Color::black()};
}

Snapshot Snapshot::of(const DisplayObject& object) {
    DisplayList list;
    const Group* parent = object.parent();
    object.record(list, {.transform = parent ? parent->transformToContent() : Transform()});
    return {list, object.contentBounds(), Color::transparent()};
}

Snapshot::Snapshot(const DisplayList& list, const Bounds& area, Color background) {
    ensureQtApplication();
    // At least one pixel each way, since a QImage without pixels is null and a painter cannot
    // begin on it.
    QImage image(toQt(area).size().toSize().expandedTo({1, 1}),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(toQt(background));
    QPainter painter(&image);
    RasterCache cache;
    // Moves the area's corner to the first pixel: with an area from (100, 40), the content point
    // (110, 45) lands on pixel (10, 5).
    const QTransform view = QTransform::fromTranslate(-area.left, -area.top);
    paintStamps(painter, Canvas::stampsOf(list.steps, cache, view, image.rect()), image.rect());
    painter.end();
    m_bitmap = std::make_shared<Bitmap>(std::move(image));
}

Size Snapshot::size() const {
    const QSizeF size = m_bitmap->image().size();
    return {size.width(), size.height()};
}

Color Snapshot::colorAt(Point pixel) const {
    // Fractions are cut off, so (3.9, 0) reads the pixel (3, 0).
    const QColor color =
        m_bitmap->image().pixelColor(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    return Color::rgb(color.red(), color.green(), color.blue(), color.alpha() / 255.0);
}

bool Snapshot::save(const std::filesystem::path& file) const {
    constexpr int jpegQuality = 92;
    // For a PNG, this trades a little size for much speed.
    constexpr int pngQuality = 80;
    const bool isJpeg = file.extension() == ".jpg" || file.extension() == ".jpeg";
    // The steps below stop at the first failure. What writeFileAtomically answers is true on
    // failure, hence the negation.
    QByteArray bytes;
    QBuffer output(&bytes);
    // Encoded in memory, so that the file is written like every other one of the app.
    return output.open(QIODevice::WriteOnly) &&
           m_bitmap->image().save(&output, isJpeg ? "JPEG" : "PNG",
                                  isJpeg ? jpegQuality : pngQuality) &&
           !writeFileAtomically(file, {bytes.constData(), static_cast<std::size_t>(bytes.size())});
}

bool Snapshot::operator==(const Snapshot& other) const {
    return m_bitmap->image() == other.m_bitmap->image();
}

} // namespace virelle
