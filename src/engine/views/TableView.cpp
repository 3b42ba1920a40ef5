/*
 * Keeps an entry with a fixed top for every row, but builds row objects only for those in sight.
 * `contentMoved()`, called at each change of position, removes the rows that have left, draws
 * those that have come in and holds the current category's header at the upper edge. `m_drawn`
 * finds a row object by its index, which must match `m_entries`, so a deletion rebuilds both
 * together. Presses arrive through the hooks of Scroller, and a row is selected either by the tap
 * that follows or, if the finger strayed, at its release.
 */
#include "engine/views/TableView.h"

#include "engine/Runtime.h"
#include "engine/input/Touches.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

constexpr Milliseconds gapClosingTime = 200ms;

} // namespace

TableView::TableView(const Options& options)
    : Scroller(
          {options.left, options.top, options.left + options.width, options.top + options.height},
          ScrollDirection::Vertical, options.isBounceEnabled),
      m_options(options) {
    if (options.backgroundColor)
        setBackground(*options.backgroundColor);
    // The view emits this before it handles the event, so a release can still set `m_awaitingTap`
    // afterwards, while the next touch drops one that no tap has used.
    touched.connect(*this, [this](const TouchEvent&) { m_awaitingTap = nullptr; });
}

void TableView::insertRow(Row row) {
    append(std::move(row));
    // In a view of 300 scrolled to -200, sight ends at 500: a row with its top there waits until
    // it is scrolled to.
    if (m_entries.back().top < height() - contentPosition())
        contentMoved();
}

// Appends the remaining rows to an empty list, which gives them new indexes, tops and categories.
// With rows of 40, deleting index 1 turns row 2 into row 1, and it slides from 80 to 40. The order
// of `indexes` does not matter, nor do duplicates or numbers past the end.
void TableView::deleteRows(std::vector<std::size_t> indexes, Milliseconds slideTime) {
    const std::vector<Entry> before = std::exchange(m_entries, {});
    const auto drawnBefore = std::exchange(m_drawn, {});
    std::vector<double> formerTops;
    for (std::size_t index = 0; index < before.size(); ++index) {
        const auto drawn = drawnBefore.find(index);
        TableRow* const view = drawn == drawnBefore.end() ? nullptr : drawn->second.get();
        if (std::find(indexes.begin(), indexes.end(), index) != indexes.end()) {
            if (view)
                slideOut(*view, slideTime);
            continue;
        }
        if (view) {
            // `numRows()` is this row's new index only until `append()` below adds it.
            view->m_index = numRows();
            m_drawn.emplace(numRows(), view);
        }
        formerTops.push_back(before[index].top);
        append(before[index].row);
    }

    contentMoved();
    for (TableRow* row : drawnRows()) {
        const double top = m_entries[row->index()].top;
        if (formerTops[row->index()] == top)
            continue;
        transitions().cancel(*row);
        // Rows that `contentMoved()` has just drawn already stand at their new tops, so they too
        // are put back to come in with the others.
        row->y = formerTops[row->index()];
        // Waits until the deleted rows have slid out. The closing call puts a pinned header back,
        // as this transition takes it to its own top.
        transitions().to(*row, {.y = top,
                                .time = gapClosingTime,
                                .delay = slideTime,
                                .easing = Easing::OutQuad,
                                .onComplete = [this] { contentMoved(); }});
    }
    // A shorter list may leave the view beyond its end: at -500, with the range down to 400, it
    // moves to -400 while the gap closes.
    if (clampedPosition(contentPosition()) != contentPosition())
        scrollTo(contentPosition(), {.time = slideTime + gapClosingTime, .easing = Easing::InQuad});
}

void TableView::deleteAllRows() {
    m_entries.clear();
    // Must come before `scrollTo()`, whose `contentMoved()` looks up the entry of each drawn row.
    removeDrawnRows();
    scrollTo(0);
}

void TableView::reloadData() {
    removeDrawnRows();
    contentMoved();
}

TableRow* TableView::getRowAtIndex(std::size_t index) const {
    const auto found = m_drawn.find(index);
    return found == m_drawn.end() ? nullptr : found->second.get();
}

// A list of its own, so that callers can erase from `m_drawn` while they go through it.
std::vector<TableRow*> TableView::drawnRows() const {
    std::vector<TableRow*> rows;
    for (const auto& [index, row] : m_drawn) {
        if (row)
            rows.push_back(row.get());
    }
    return rows;
}

void TableView::scrollToIndex(std::size_t index, ScrollOptions options) {
    // An index past the last row leads to the end of the content, as `scrollTo()` clamps the
    // target unless told to ignore the limits.
    scrollTo(index < numRows() ? -m_entries[index].top : -contentLength(), std::move(options));
}

double TableView::contentLength() const {
    return m_entries.empty() ? 0 : m_entries.back().bottom() + m_options.bottomPadding;
}

void TableView::contentMoved() {
    const double top = -contentPosition();
    const double bottom = top + height();
    const std::size_t first = indexAt(top);
    const auto category = first < numRows() ? m_entries[first].category : std::nullopt;

    for (TableRow* row : drawnRows()) {
        const std::size_t index = row->index();
        // The current header stays even when its own place is far above the view. Without a
        // category, no index equals the empty optional.
        if (index != category && (index < first || m_entries[index].top >= bottom)) {
            m_drawn.erase(index);
            row->removeSelf();
        } else if (m_entries[index].row.isCategory) {
            // Undoes an earlier pinning, so that `pinCategory()` measures from the headers' own
            // places.
            row->y = m_entries[index].top;
        }
    }
    for (std::size_t index = first; index < numRows() && m_entries[index].top < bottom; ++index)
        drawRow(index);
    // Checked again because a render callback may have deleted rows.
    if (category && *category < numRows())
        pinCategory(*category);
}

void TableView::append(Row row) {
    Entry entry{.row = std::move(row)};
    if (!m_entries.empty()) {
        entry.top = m_entries.back().bottom();
        entry.category = m_entries.back().category;
    }
    // A header belongs to its own category and the rows after it inherit it: with a header at 3,
    // row 4 carries 3 until the next header.
    if (entry.row.isCategory)
        entry.category = numRows();
    m_entries.push_back(std::move(entry));
}

// A binary search, which relies on the entries being stacked in order. With rows of 40, 39 gives
// row 0 and 40 gives row 1; below the last row it gives `numRows()`.
std::size_t TableView::indexAt(double contentY) const {
    const auto isAbove = [&](const Entry& entry) { return entry.bottom() <= contentY; };
    return std::partition_point(m_entries.begin(), m_entries.end(), isAbove) - m_entries.begin();
}

void TableView::drawRow(std::size_t index) {
    if (m_drawn.contains(index))
        return;
    // A copy, since the render callback may insert rows and so move the entries in memory.
    const Row row = m_entries[index].row;
    auto& view =
        content().add<TableRow>(index, Size{width(), row.rowHeight}, row.rowColor, row.lineColor);
    view.y = m_entries[index].top;
    view.tap.connect(view, [this, &view](const TapEvent&) { return onRowTap(view); });
    // Entered before rendering, so that a callback which leads back here does not draw the row
    // twice.
    m_drawn.emplace(index, view);
    if (const RowAction& render = row.onRender ? row.onRender : m_options.onRowRender)
        render(view);
}

void TableView::removeDrawnRows() {
    m_drawn.clear();
    // Also takes away rows still sliding out, which `m_drawn` no longer holds.
    content().removeAllChildren();
}

void TableView::pinCategory(std::size_t index) {
    drawRow(index);
    TableRow* const header = getRowAtIndex(index);
    if (!header)
        return;
    // With its top at 0 and the view at -200, a header 30 high is put at 200; if the next one is
    // at 215, it is pushed up to 185.
    header->y = std::max(m_entries[index].top, -contentPosition());
    for (const TableRow* row : drawnRows()) {
        // The next header pushes this one out.
        if (row->index() > index && m_entries[row->index()].row.isCategory)
            header->y = std::min(header->y, row->y - header->height());
    }
    header->toFront();
    // It hides the buttons of the row that passes under it from the finger too.
    if (!header->touch.hasListeners())
        header->touch.connect(*header, [](const TouchEvent&) { return true; });
}

void TableView::slideOut(TableRow& row, Milliseconds time) {
    if (m_press.row.refersTo(row))
        pressCancelled();
    transitions().cancel(row);
    // The row has already left `m_drawn`, so `contentMoved()` will not remove it; the end of the
    // transition does.
    transitions().to(
        row,
        {.x = -width(), .alpha = 0, .time = time, .easing = Easing::InQuad, .onComplete = [&row] {
             row.removeSelf();
         }});
}

void TableView::pressChanged(const TouchEvent& event) {
    if (event.phase == TouchPhase::Began)
        beginPress(event);
    else if (!m_press.row)
        return;
    else if (event.phase == TouchPhase::Moved)
        movePress(event);
    else
        endPress(event);
}

void TableView::pressCancelled() {
    if (m_press.row)
        m_press.row->setPressed(false);
    m_press = {};
}

void TableView::beginPress(const TouchEvent& event) {
    const double contentY = content().contentToLocal(event.position()).y;
    // Above the first row `indexAt()` would answer 0, so a touch there is sorted out first.
    TableRow* const row = contentY < 0 ? nullptr : getRowAtIndex(indexAt(contentY));
    if (!row || m_entries[row->index()].row.isCategory)
        return;
    m_press = {.row = row};
    row->setPressed(true);
    report(*row, RowPhase::Press);
}

void TableView::movePress(const TouchEvent& event) {
    constexpr double swipeSlops = 2;
    const Point travel = event.position() - event.start();
    // Stays set even if the finger returns. With a slop of 10, a way of 11 strays, and one of more
    // than 20 to the side is a swipe.
    if (travel.length() > touches().tapSlop())
        m_press.hasStrayed = true;
    if (std::abs(travel.x) <= swipeSlops * touches().tapSlop())
        return;
    TableRow& row = *m_press.row;
    // Ends the press before the report, so that later moves of this finger find no row and the
    // swipe is reported once.
    pressCancelled();
    report(row, travel.x < 0 ? RowPhase::SwipeLeft : RowPhase::SwipeRight);
}

void TableView::endPress(const TouchEvent& event) {
    // The release may itself complete a swipe or stray too far; after a swipe no row is left and
    // nothing is selected.
    movePress(event);
    const Press press = m_press;
    pressCancelled();
    if (!press.row || !press.row->contentBounds().contains(event.position()))
        return;
    TableRow& row = *press.row;
    if (press.hasStrayed)
        select(row);
    else
        m_awaitingTap = row;
    report(row, RowPhase::Release);
}

bool TableView::onRowTap(TableRow& row) {
    // Taken out at once, so one press selects at most once, and only if the tap is on the same
    // row.
    if (std::exchange(m_awaitingTap, nullptr).refersTo(row)) {
        select(row);
        report(row, RowPhase::Tap);
    }
    return true;
}

void TableView::report(TableRow& row, RowPhase phase) const {
    // The action run before a report may have removed the row.
    if (m_options.onRowTouch && row.isAlive())
        m_options.onRowTouch(row, phase);
}

void TableView::select(TableRow& row) const {
    // A deleted row that is still sliding out keeps its old index, which may now be another row's;
    // it must not run that row's action.
    if (getRowAtIndex(row.index()) != &row)
        return;
    // A copy, since the action may well delete its own row.
    const RowAction own = m_entries[row.index()].row.onSelect;
    if (const RowAction& action = own ? own : m_options.onRowSelect)
        action(row);
}

} // namespace virelle
