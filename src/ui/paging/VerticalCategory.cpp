/*
 * Shows categories as rows of a table view, which calls back to draw a row and to report a tap on
 * it. The selection is kept as an index, apart from the row objects, and both drawing and
 * selecting colour a row by comparing its index with it. Deleting rows therefore has to shift that
 * index along with them.
 */
#include "ui/paging/VerticalCategory.h"

#include "core/Device.h"
#include "engine/views/TableView.h"
#include "ui/layout/Align.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr double iconLeft = 24;
constexpr double nameLeft = 72;
constexpr double objectMargin = 10;

} // namespace

VerticalCategory::VerticalCategory(const Options& options)
    : m_options(options), m_list(add<TableView>({.width = options.width,
                                                 .height = options.height,
                                                 .backgroundColor = options.backgroundColor,
                                                 .isBounceEnabled = false})) {
    // The shadow starts at the right edge and falls outside the given width, over whatever lies
    // beside the column.
    add<Rectangle>({.x = options.width,
                    .width = 4 * dp,
                    .height = options.height,
                    .anchorX = 0,
                    .anchorY = 0,
                    .gradient = Gradient{Color::black(0.2), Color::transparent(),
                                         Gradient::Direction::Right}});
}

void VerticalCategory::addItems(const std::vector<Item>& items) {
    for (const Item& item : items) {
        // The row is asked for its index at the tap, since deletions can change it after the item
        // was added.
        const auto choose = [this, action = item.onTouch](TableRow& row) {
            if (action)
                action();
            else
                setSelected(row.index());
        };
        // The drawing callback keeps its own copy of the item, because the caller's vector may be
        // gone when the row is drawn.
        m_list.insertRow({.rowHeight = m_options.rowHeight.value_or(60 * dp),
                          .rowColor = m_options.rowColor,
                          .onRender = [this, item](TableRow& row) { drawRow(row, item); },
                          .onSelect = choose});
    }
}

void VerticalCategory::setSelected(std::size_t index) {
    // An empty selection differs from every index, so the first choice goes through. The new index
    // is stored before the repaint, which reads it.
    if (std::exchange(m_selected, index) == index)
        return;
    // Repainting what is drawn both clears the old row and marks the new one. Other rows get their
    // colour when they are drawn.
    for (TableRow* row : m_list.drawnRows())
        paint(*row);
    selected.emit(index);
}

// The indexes refer to the rows before the deletion and must be distinct, as each entry below the
// selection lowers it by one: with 5 selected, deleting 1, 3 and 7 leaves 3. Losing the selected
// row empties the selection without a signal.
void VerticalCategory::deleteRows(const std::vector<std::size_t>& indexes, Milliseconds slideTime) {
    // The selection stays with its row.
    if (m_selected && std::ranges::count(indexes, *m_selected) > 0)
        m_selected.reset();
    else if (m_selected)
        *m_selected -= std::ranges::count_if(indexes, [this](auto i) { return i < *m_selected; });
    // The selection is corrected first, so that rows drawn from here on compare with the new
    // index.
    m_list.deleteRows(indexes, slideTime);
}

void VerticalCategory::drawRow(TableRow& row, const Item& item) const {
    const double middle = row.height() / 2;
    row.add<Sprite>({.name = item.icon,
                     .height = 24 * dp,
                     .color = m_options.iconColor,
                     .x = iconLeft * dp,
                     .y = middle,
                     .anchorX = 0});
    row.add<Text>({.text = item.name,
                   .font = Font::SystemBold,
                   .fontSize = 16 * dp,
                   .color = m_options.nameColor,
                   .x = nameLeft * dp,
                   .y = middle,
                   .anchorX = 0,
                   .width = row.width() - nameLeft * dp});
    if (item.object) {
        DisplayObject& object = item.object.addTo(row);
        object.y = middle;
        alignInParent(object, {.right = row.width() - objectMargin * dp});
    }
    // A row that comes into view after the selection changed takes its colour here.
    paint(row);
}

// With nothing selected the comparison is false for each row, and all get the normal colour.
void VerticalCategory::paint(TableRow& row) const {
    row.setNormalColor(row.index() == m_selected ? m_options.selectedColor
                                                 : m_options.rowColor.normal);
}

} // namespace virelle
