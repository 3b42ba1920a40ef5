/*
 * Covers the crossings of the given guide lines and strings with faint rectangles and looks a
 * touch up among them. The cells are placed once, in the constructor, and do not follow sprites
 * that move later. They are stored string by string, which is also the order of the search.
 */
#include "screens/prototype/MusicNote2.h"

#include "engine/display/Rectangle.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

constexpr double cellAlpha = 0.1;
constexpr double cellHeight = 1.5;

} // namespace

MusicNote2::MusicNote2(const Options& options) {
    // The first gap serves all columns: lines at 100 and 160 make every cell 60 wide.
    const double width = options.guideLines[1]->x - options.guideLines[0]->x;
    for (int string = 0; string < FretCell::stringCount; ++string) {
        const Sprite& line = *options.strings[string];
        for (int column = 0; column < FretCell::columnCount; ++column) {
            auto& cell = add<Rectangle>({.x = options.guideLines[column]->x,
                                         .y = line.y,
                                         .width = width,
                                         .height = cellHeight * line.boundsInParent().height(),
                                         .color = Color::white()});
            cell.alpha = cellAlpha;
            m_cells.emplace_back(&cell, FretCell{string, column});
        }
    }
}

std::optional<FretCell> MusicNote2::checkHit(const TouchEvent& event) const {
    for (const auto& [cell, place] : m_cells) {
        // Where cells overlap, the lower string wins, then the lower column.
        if (cell->contentBounds().contains(event.position()))
            return place;
    }
    return std::nullopt;
}

} // namespace virelle
