/*
 * Builds a row from a background and an optional line, and switches the background between its two
 * colours.
 */
#include "engine/views/TableRow.h"

#include "engine/display/Rectangle.h"

namespace virelle {

TableRow::TableRow(std::size_t index, Size size, RowColor rowColor, std::optional<Color> lineColor)
    : m_index(index), m_size(size), m_rowColor(rowColor),
      m_background(add<Rectangle>({.width = size.width,
                                   .height = size.height,
                                   .anchorX = 0,
                                   .anchorY = 0,
                                   .color = rowColor.normal})) {
    if (lineColor) {
        // Anchored at its bottom, the line of a row 40 high covers 39 to 40 and stays inside the
        // row.
        add<Rectangle>({.y = size.height,
                        .width = size.width,
                        .height = 1,
                        .anchorX = 0,
                        .anchorY = 1,
                        .color = *lineColor});
    }
}

void TableRow::setNormalColor(Color color) {
    m_rowColor.normal = color;
    // Passing the present state on keeps a pressed row in its pressed colour until it is let go.
    setPressed(m_isPressed);
}

void TableRow::setPressed(bool isPressed) {
    m_isPressed = isPressed;
    m_background.color = isPressed ? m_rowColor.over : m_rowColor.normal;
}

} // namespace virelle
