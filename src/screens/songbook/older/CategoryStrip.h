#pragma once

#include "engine/display/Group.h"

#include <optional>

namespace virelle {

class Rectangle;
class ScrollView;
class Text;

/// The older songbook's categories, in a row of cells along the bottom edge that scrolls
/// sideways. Each name is in its category's colour; the chosen cell is filled with it instead.
/// Its origin is the top-left corner of the cells, under a soft shadow that rises above it.
class CategoryStrip : public Group {
public:
    CategoryStrip(const std::vector<std::string>& names, double width);

    /// A cell was tapped; counts from 0.
    Signal<std::size_t> chosen;

    /// None clears the choice.
    void highlight(std::optional<std::size_t> category);
    double stripHeight() const;

    /// Where it rests; call it once it is placed.
    void setRestingPlace(double y) { m_restY = y; }
    /// Follows a finger on the list above, against its direction: reading on pushes the strip out
    /// of view, going back brings it in. When the finger lifts, the strip completes its move.
    void followDrag(const TouchEvent& event, bool mayMove);

private:
    struct Cell {
        Rectangle& fill;
        Text& name;
        Color color;
    };

    double hiddenY() const;
    void settle();

    std::vector<Cell> m_cells;
    double m_restY = 0;
    double m_lastDragY = 0;
    bool m_wentDown = false;
};

} // namespace virelle
