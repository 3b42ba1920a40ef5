/*
 * Places the bands from the right edge leftwards and counts those whose centre is on screen.
 */
#include "screens/notes/board/BoardLayout.h"

#include "music/ViolinNotes.h"

#include <algorithm>

namespace virelle {

void BoardLayout::spreadBands(double rightEdge, double span) {
    for (std::size_t i = 0; i < bandCount; ++i) {
        const double width = ViolinNotes::fretRatio()[i] * span;
        bands[i].size.width = width;
        bands[i].center.x = rightEdge - width / 2;
        rightEdge -= width;
    }
}

int BoardLayout::numNoteCols() const {
    const auto count =
        std::ranges::count_if(bands, [](const Band& band) { return band.center.x >= 0; });
    // Capped, so that callers never count on more columns than the note grid has.
    return std::min(static_cast<int>(count), NoteGrid::columnCount);
}

} // namespace virelle
