/*
 * Keeps a flag for each square tile of a picture and answers the flagged tiles as rectangles.
 * Comparing two lists of stamps flags the tiles under those that have no partner in the other
 * list. No method clears a flag, so differences add up over the life of the object.
 */
#include "engine/graphics/private/Damage.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr int tileSide = 32;

int tilesFor(int pixels) {
    // Rounds up: 32 pixels need one tile, 33 need two.
    return (pixels + tileSide - 1) / tileSide;
}

} // namespace

Damage::Damage(QSize pixels)
    : m_picture({}, pixels), m_columns(tilesFor(pixels.width())), m_rows(tilesFor(pixels.height())),
      m_isDamaged(m_columns * m_rows) {}

void Damage::addAll() {
    m_isDamaged.assign(m_isDamaged.size(), true);
}

/// Stamps that occur in both, in the same order, make no difference.
void Damage::addDifference(const Stamps& before, const Stamps& after) {
    const auto addStamp = [this](const Stamp& stamp) { add(stamp); };
    auto unmatched = before.begin();
    for (const Stamp& stamp : after) {
        // Looks only behind the last match, which keeps the order. With A B C before and A C D
        // after, A matches, C matches and adds the skipped B, and D is added as new.
        const auto match = std::find(unmatched, before.end(), stamp);
        if (match == before.end()) {
            add(stamp);
        } else {
            std::for_each(unmatched, match, addStamp);
            unmatched = match + 1;
        }
    }
    // What is left over has vanished, and its tiles need paint too.
    std::for_each(unmatched, before.end(), addStamp);
}

std::vector<QRect> Damage::strips() const {
    std::vector<QRect> strips;
    for (int row = 0; row < m_rows; ++row) {
        bool isInStrip = false;
        for (int column = 0; column < m_columns; ++column) {
            const bool isDamaged = m_isDamaged[row * m_columns + column];
            if (isDamaged && isInStrip)
                strips.back() |= tileAt(column, row);
            else if (isDamaged)
                strips.push_back(tileAt(column, row));
            // Starts anew in each row. Damaged columns 1, 2 and 4 give one strip over the pixels
            // 32 to 95 and another over 128 to 159.
            isInStrip = isDamaged;
        }
    }
    return strips;
}

void Damage::add(const Stamp& stamp) {
    const QRect bounds = stamp.bounds & m_picture;
    if (bounds.isEmpty())
        return;
    // Something long and slanted, like the bow, touches few of the tiles within its bounds.
    const auto* raster = std::get_if<Stamp::Raster>(&stamp.what);
    const bool isTurned = raster && raster->map.isRotating();
    // Takes a tile back into the image's own pixels, where the turned image is an upright
    // rectangle and easy to test against.
    const QTransform toImage = isTurned ? raster->map.inverted() : QTransform();
    const auto touches = [&](const QRectF& tile) {
        return !isTurned ||
               toImage.mapRect(tile.adjusted(-1, -1, 1, 1)).intersects(raster->image.rect());
    };
    // QRect's bottom and right are the last pixels inside, so bounds over the rows 0 to 31 stay in
    // the first row of tiles.
    for (int row = bounds.top() / tileSide; row <= bounds.bottom() / tileSide; ++row) {
        for (int column = bounds.left() / tileSide; column <= bounds.right() / tileSide; ++column) {
            if (touches(tileAt(column, row)))
                m_isDamaged[row * m_columns + column] = true;
        }
    }
}

QRect Damage::tileAt(int column, int row) const {
    // Cut at the picture's edge: in a picture 40 pixels wide, the second tile is 8 wide.
    return QRect(column * tileSide, row * tileSide, tileSide, tileSide) & m_picture;
}

} // namespace virelle
