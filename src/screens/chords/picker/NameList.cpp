/*
 * Builds the column from one table row per name and holds the selection as an index outside the
 * rows. A new selection redraws the table, and `render` compares each row's index with the stored
 * one to decide which gets the highlight. Scrolling is separate: selecting never moves the list,
 * so a caller that wants the row in sight also calls `reveal`.
 */
#include "screens/chords/picker/NameList.h"

#include "core/Device.h"
#include "engine/display/Rectangle.h"
#include "engine/display/Text.h"
#include "ui/Palette.h"

#include <algorithm>
#include <utility>

namespace virelle {

namespace {

constexpr Color highlightColor = Color::rgb(229, 229, 229);
/// In dp. It keeps the highlight within the popup's round corner.
constexpr double highlightInset = 3;
constexpr double textSizeOfRow = 0.33;
constexpr Milliseconds scrollTime = 300ms;

} // namespace

NameList::NameList(const Bounds& frame, double rowHeight, const std::vector<std::string>& names)
    : TableView(
          {.left = frame.left, .top = frame.top, .width = frame.width(), .height = frame.height()}),
      m_rowHeight(rowHeight) {
    for (const std::string& name : names) {
        // The name is captured by value, since `names` need not outlive the constructor while rows
        // are rendered later.
        insertRow(
            {.rowHeight = rowHeight,
             .rowColor = {.over = highlightColor},
             .onRender = [this, name](TableRow& row) { render(row, name); },
             .onSelect = [this](TableRow& row) { setSelected(static_cast<int>(row.index())); }});
    }
}

void NameList::setSelected(int index) {
    // Selecting the same row again neither redraws nor signals. The first selection does both, as
    // an empty optional equals no index.
    if (std::exchange(m_selectedRow, index) == index)
        return;
    reloadData();
    selectionChanged.emit();
}

void NameList::reveal(int index) {
    // Positions are negative once scrolled. With rows of 40 in a height of 120, row 5 is whole
    // between -200 (at the top) and -120 (at the bottom): from 0 the list goes to -120, from -300
    // to -200, and at -150 it stays.
    const double atTop = -index * m_rowHeight;
    const double atBottom = atTop + height() - m_rowHeight;
    const double position = std::clamp(contentPosition(), atTop, atBottom);
    scrollTo(position, {.time = position == contentPosition() ? 0ms : scrollTime});
}

void NameList::render(TableRow& row, const std::string& name) const {
    const Point middle = row.localBounds().center();
    const double inset = highlightInset * dp;
    if (m_selectedRow == static_cast<int>(row.index())) {
        row.add<Rectangle>({.x = middle.x,
                            .y = middle.y,
                            .width = row.width() - 2 * inset,
                            .height = row.height() - 2 * inset,
                            .cornerRadius = 2 * inset,
                            .color = highlightColor,
                            .stroke = {.width = 1, .color = Color::grey(0.7)}});
    }
    // Added after the highlight so that it is drawn over it. With an inset of 3, a row 100 wide
    // has a highlight of 94 and text of at most 88.
    row.add<Text>({.text = name,
                   .fontSize = textSizeOfRow * m_rowHeight,
                   .color = palette::title,
                   .x = middle.x,
                   .y = middle.y,
                   .maxWidth = row.width() - 4 * inset});
}

} // namespace virelle
