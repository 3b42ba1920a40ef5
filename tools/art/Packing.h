#pragma once

#include <QRect>

#include <vector>

namespace virelle {

/// Rectangles laid out on one sheet without overlap.
struct Packing {
    QSize sheet;
    /// In the order of the sizes that were given.
    std::vector<QRect> places;
};

/// The packing of least area found within a square of `limit`. Throws when there is none.
Packing pack(const std::vector<QSize>& sizes, int limit);

} // namespace virelle
