/*
 * Publishes drawn pictures as atlases with a frame table, or as loose images, and skips what is up
 * to date. Both paths compare a version, made from the SVG sources, with a receipt in the cache,
 * have the rasteriser prepare its drawings before they are loaded, and end in the same saving
 * step. Pictures arrive at twice their size, while packing and the frame table work in 1x units,
 * so coordinates are doubled only for drawing.
 */
#include "Publisher.h"

#include "Files.h"
#include "Packing.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <stdexcept>

namespace virelle {

namespace fs = std::filesystem;

namespace {

/// Keeps a doubled sheet within the 4096 pixels that every graphics driver takes.
constexpr int largestSheet = 2048;
constexpr int padding = 2;
constexpr QMargins frameMargins(padding, padding, padding, padding);

/// Draws a frame with its outermost pixels repeated across the padding, so that a smoothed or
/// stretched sprite neither fades at its edges nor picks up its neighbour.
void drawExtruded(QPainter& painter, const QImage& frame, QPoint at) {
    // The padding counts 1x pixels and the drawing is at 2x, so the rim is 4 pixels wide.
    constexpr int rim = 2 * padding;
    struct Band {
        int from, length, to, stretched;
    };
    // Splits one axis into the first pixel, the whole frame and the last pixel. A size of 100
    // gives pixel 0 stretched over -4 to 0, the frame itself at 0 to 100, and pixel 99 stretched
    // over 100 to 104. Rows times columns make nine pieces: the frame, four edges and four
    // corners.
    const auto bands = [](int size) {
        return std::array<Band, 3>{
            {{0, 1, -rim, rim}, {0, size, 0, size}, {size - 1, 1, size, rim}}};
    };
    for (const auto& row : bands(frame.height())) {
        for (const auto& column : bands(frame.width())) {
            const QRect target(column.to, row.to, column.stretched, row.stretched);
            const auto piece = frame.copy(column.from, row.from, column.length, row.length);
            painter.drawImage(at + target.topLeft(), piece.scaled(target.size()));
        }
    }
}

QJsonObject toJson(const QRect& rect) {
    return {{"x", rect.x()}, {"y", rect.y()}, {"width", rect.width()}, {"height", rect.height()}};
}

QJsonObject frameRecord(const std::string& name, const QRect& rect) {
    return {
        {"name", QString::fromStdString(name)},
        {"textureRect", toJson(rect)},
        {"spriteColorRect", toJson({{0, 0}, rect.size()})},
        {"spriteSourceSize", QJsonObject{{"width", rect.width()}, {"height", rect.height()}}},
        {"spriteTrimmed", false},
        {"textureRotated", false},
    };
}

void writeImage(const fs::path& file, const QImage& image) {
    // For PNG this number is no quality but a light, quick compression.
    constexpr int pngQuality = 80;
    constexpr int jpegQuality = 94;
    // Whatever does not end in exactly ".jpg" is encoded as PNG.
    const bool isJpeg = file.extension() == ".jpg";
    // Encoding goes to memory first, so a failure there leaves the file on disk untouched.
    QBuffer bytes;
    if (!image.save(&bytes, isJpeg ? "JPG" : "PNG", isJpeg ? jpegQuality : pngQuality))
        throw std::runtime_error("cannot encode " + file.string());
    writeWholeFile(file, bytes.data().toStdString());
}

} // namespace

Publisher::Publisher(fs::path resources, const fs::path& cache)
    : m_resources(std::move(resources)), m_receipts(cache / "receipts"),
      m_rasteriser(cache / "pictures") {}

void Publisher::publishAtlas(const std::string& name, const std::vector<Picture>& frames) const {
    const auto file = m_resources / "gfx/hd" / (name + ".png");
    // Holds names and fingerprints in order, so a frame that is renamed, added, removed or changed
    // makes the atlas stale. Settings such as the padding are not part of it.
    std::string version;
    for (const auto& frame : frames)
        version += frame.name + fingerprint(frame.svg);
    if (isCurrent(file, version))
        return;

    m_rasteriser.prepare(frames);
    std::vector<QImage> images;
    std::vector<QSize> sizes;
    for (const auto& frame : frames) {
        images.push_back(m_rasteriser.doubled(frame));
        // A drawing of 100 by 50 counts as 50 by 25 and takes up 54 by 29 with its padding. The
        // halving is exact because doubled() refuses odd sizes.
        sizes.push_back((images.back().size() / 2).grownBy(frameMargins));
    }
    const auto packing = pack(sizes, largestSheet);

    QImage sheet(packing.sheet * 2, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the gaps between frames are never drawn.
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    QJsonArray records;
    for (std::size_t index = 0; index < frames.size(); ++index) {
        // Takes the padding off again: a place at (0, 0) of 54 by 29 becomes the frame at (2, 2)
        // of 50 by 25, drawn from (4, 4) on the doubled sheet.
        const auto rect = packing.places[index].marginsRemoved(frameMargins);
        drawExtruded(painter, images[index], rect.topLeft() * 2);
        records.append(frameRecord(frames[index].name, rect));
    }
    painter.end();

    const QJsonDocument table(QJsonObject{{"frames", records}});
    // The table goes out before save(), whose last act is the receipt, so a failure here does not
    // mark the new version as done.
    writeWholeFile(m_resources / "gfx" / (name + "_hd.json"),
                   table.toJson(QJsonDocument::Compact).toStdString());
    save(file, sheet, version);
}

void Publisher::publishImages(const fs::path& folder, const std::vector<Picture>& pictures) const {
    m_rasteriser.prepare(pictures);
    for (const auto& picture : pictures) {
        const auto file = m_resources / folder / picture.name;
        const auto version = fingerprint(picture.svg);
        if (!isCurrent(file, version))
            save(file, m_rasteriser.doubled(picture), version);
    }
}

// The path is hashed as it is spelled, so naming the resource folder differently leads to other
// receipts and a fresh publication.
fs::path Publisher::receiptFor(const fs::path& file) const {
    return m_receipts / fingerprint(file.string());
}

bool Publisher::isCurrent(const fs::path& file, const std::string& version) const {
    const auto receipt = receiptFor(file);
    return fs::exists(file) && fs::exists(receipt) && readWholeFile(receipt) == version;
}

void Publisher::save(const fs::path& file, const QImage& doubled,
                     const std::string& version) const {
    const auto doubledName = file.stem().string() + "@2x" + file.extension().string();
    writeImage(file.parent_path() / doubledName, doubled);
    writeImage(file,
               doubled.scaled(doubled.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Must come last: the receipt vouches for the images, and after a failure above it the next
    // run finds no match for this version and tries again.
    writeWholeFile(receiptFor(file), version);
}

} // namespace virelle
