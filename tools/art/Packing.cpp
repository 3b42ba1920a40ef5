/*
 * Lays rectangles out on a sheet by trying a series of widths and keeping the result of least
 * area. For one width the rectangles go in from tallest to shortest, each as near the top as the
 * outline allows. The outline is a list of ledges sorted by x, the first at x = 0, and each
 * placement changes it for the next search.
 */
#include "Packing.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace virelle {

namespace {

/// A stretch of the lower outline of what has been placed; it runs to the start of the next.
struct Ledge {
    int x;
    int y;
};

/// The highest place under the outline where a rectangle of this width fits.
QPoint highestPlace(const std::vector<Ledge>& outline, int width, int sheetWidth) {
    std::optional<QPoint> best;
    for (auto first = outline.begin(); first != outline.end(); ++first) {
        if (first->x + width > sheetWidth)
            break;
        // A rectangle must clear the lowest ledge it spans: above ledges at y = 5 and y = 0 it
        // goes to 5.
        int y = 0;
        for (auto ledge = first; ledge != outline.end() && ledge->x < first->x + width; ++ledge)
            y = std::max(y, ledge->y);
        if (!best || y < best->y())
            best = QPoint(first->x, y);
    }
    // The first ledge starts at x = 0 and pack() tries no width below the widest rectangle, so a
    // place was found.
    return best.value();
}

// Puts the rectangle's bottom edge in place of the ledges it spans and resumes the old height at
// its right: 10 by 5 on {0, 0} leaves {0, 5}, {10, 0}. A ledge that already starts at the right
// edge is replaced by its equal, not doubled.
void cover(std::vector<Ledge>& outline, const QRect& place) {
    const int right = place.x() + place.width();
    const auto first = std::ranges::lower_bound(outline, place.x(), {}, &Ledge::x);
    const auto past = std::ranges::upper_bound(outline, right, {}, &Ledge::x);
    const Ledge rest{right, std::prev(past)->y};
    outline.insert(outline.erase(first, past), {{place.x(), place.y() + place.height()}, rest});
}

Packing packInWidth(const std::vector<QSize>& sizes, int width) {
    std::vector<std::size_t> tallestFirst(sizes.size());
    std::iota(tallestFirst.begin(), tallestFirst.end(), 0);
    std::ranges::stable_sort(tallestFirst, std::greater{},
                             [&](std::size_t index) { return sizes[index].height(); });

    Packing packing{QSize(1, 1), std::vector<QRect>(sizes.size())};
    std::vector<Ledge> outline{{0, 0}};
    for (const auto index : tallestFirst) {
        const QRect place(highestPlace(outline, sizes[index].width(), width), sizes[index]);
        cover(outline, place);
        packing.places[index] = place;
        // QRect's right() and bottom() are the last pixel inside, hence the + 1.
        packing.sheet = packing.sheet.expandedTo({place.right() + 1, place.bottom() + 1});
    }
    return packing;
}

int area(const Packing& packing) {
    return packing.sheet.width() * packing.sheet.height();
}

} // namespace

Packing pack(const std::vector<QSize>& sizes, int limit) {
    constexpr int widthStep = 64;
    int widest = 1;
    for (const auto& size : sizes)
        widest = std::max(widest, size.width());

    std::optional<Packing> best;
    for (int width = limit; width >= widest; width -= widthStep) {
        auto packing = packInWidth(sizes, width);
        // The height is tested first, which bounds the product in area() by the square of the
        // limit.
        if (packing.sheet.height() <= limit && (!best || area(packing) < area(*best)))
            best = std::move(packing);
    }
    if (!best)
        throw std::runtime_error("the frames do not fit on one sheet");
    return *best;
}

} // namespace virelle
