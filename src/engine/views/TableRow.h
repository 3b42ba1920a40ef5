#pragma once

#include "engine/display/Group.h"

namespace virelle {

class Rectangle;

struct RowColor {
    Color normal = Color::transparent();
    /// While the row is pressed.
    Color over = Color::black(0.1);
};

/// One row of a TableView, for as long as it is in sight. Its origin is its top-left corner, and
/// its `width()` and `height()` are the row's, whatever it holds.
class TableRow : public Group {
public:
    TableRow(std::size_t index, Size size, RowColor rowColor, std::optional<Color> lineColor);

    std::size_t index() const { return m_index; }
    /// The colour at rest, until the row is drawn anew.
    void setNormalColor(Color color);

    /// The first child of that class, or null: the way back to what was drawn into the row.
    template <typename T>
    T* find() const {
        for (std::size_t i = 0; i < numChildren(); ++i) {
            if (auto* found = dynamic_cast<T*>(&child(i)))
                return found;
        }
        return nullptr;
    }

    Bounds localBounds() const override { return {0, 0, m_size.width, m_size.height}; }

private:
    friend class TableView;
    void setPressed(bool isPressed);

    std::size_t m_index;
    Size m_size;
    RowColor m_rowColor;
    Rectangle& m_background;
    bool m_isPressed = false;
};

} // namespace virelle
