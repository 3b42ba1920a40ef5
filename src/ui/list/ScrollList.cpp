/*
 * Scrolls a stack of rows below a header and passes presses, drags and releases on to the row
 * under the finger. The scroll is 0 at the top and falls to -getMaxScroll() at the bottom;
 * m_itemGroup and m_inputPlane both stand at that value plus m_headerY and must move together, or
 * the plane no longer covers the rows. Changes to the rows update m_planeWidth and m_planeHeight,
 * which set the plane's scale and the scroll range. An ender, if given, stays below the other
 * rows.
 */
#include "ui/list/ScrollList.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/graphics/PictureLibrary.h"
#include "engine/input/Touches.h"
#include "ui/layout/Align.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

constexpr double defaultTolerance = 10;
constexpr double trackerSize = 10;
/// A finger here is outside every row.
constexpr double farAway = -1000;

/// For a row that must leave the touch with the list.
TouchEvent forwarded(const TouchEvent& event) {
    TouchEvent copy = event;
    copy.skipFocus = true;
    return copy;
}

} // namespace

ScrollList::ScrollList(const Options& options)
    : Widget(NoTouch), m_gap(options.gap), m_viewableHeight(options.viewableHeight),
      m_dragTolerance(options.dragTolerance.value_or(defaultTolerance * device().deviceScale)),
      m_noItemHandler(options.noItemHandler), m_noDeltaScroll(options.noDeltaScroll), m_headerY(0),
      m_headerHeight(0), m_itemGroupWithMask(add<Widget>(Widget::NoTouch)),
      m_itemGroup(m_itemGroupWithMask.add<VerticalItemBar>()),
      m_inputPlane(m_itemGroupWithMask.add<Group>()),
      m_planeRect(m_inputPlane.add<Rectangle>(
          {.width = 1, .height = 1, .anchorY = 0, .color = Color::white(0.25)})),
      m_tracker(add<Rectangle>({.width = trackerSize, .height = trackerSize})) {
    // The plane takes the touches over the rows without veiling them.
    m_planeRect.isVisible = false;
    m_planeRect.isHitTestable = true;
    m_tracker.isVisible = false;
    if (options.ender) {
        m_ender = m_itemGroup.addItemAtBottom(options.ender);
        m_planeHeight = m_ender->boundsInParent().height();
    }
    fitInputPlane();
}

void ScrollList::setHeaderHeight(double height) {
    // Read before m_headerY changes, since the rows' y includes it. Placing the same scroll again
    // shifts the rows without emitting onScroll.
    const double scroll = getScroll();
    m_headerY = height;
    m_headerHeight = height;
    placeAt(scroll);
}

DisplayObject& ScrollList::addItem(const Visual& row, double gap) {
    DisplayObject* ender = m_ender.get();
    // The ender is last in the bar, so it is moved out to the list itself and put back below the
    // new row.
    if (ender)
        m_itemGroup.takeItemAtIndex(m_itemGroup.itemCount() - 1, *this);
    DisplayObject& added = m_itemGroup.addItemAtBottom(row, m_gap + gap);
    if (ender)
        m_itemGroup.addItemAtBottom(Visual(*ender));
    const Bounds bounds = added.boundsInParent();
    m_planeWidth = std::max(m_planeWidth, bounds.width());
    // A row 80 high with an m_gap of 10 and a gap of 5 adds 95.
    m_planeHeight += bounds.height() + m_gap + gap;
    fitInputPlane();
    return added;
}

void ScrollList::removeItem(const DisplayObject& row) {
    const auto index = m_itemGroup.getItemIndex(row);
    // The ender cannot be removed this way, so removeOldestRow changes nothing once only the ender
    // is left.
    if (!index || m_itemGroup.getAtIndex(*index) == m_ender.get())
        return;
    m_itemGroup.removeItemAtIndex(*index, true);
    // The first row is the stack's anchor: a new first one moves up by itself.
    if (*index == 0 && m_itemGroup.itemCount() > 0) {
        alignInParent(*m_itemGroup.getFirstItem(), {.top = 0});
        m_itemGroup.updateItem(1);
    }
    measureRows();
}

void ScrollList::clearRows() {
    DisplayObject* ender = m_ender.get();
    if (ender)
        m_itemGroup.takeItemAtIndex(m_itemGroup.itemCount() - 1, *this);
    m_itemGroup.removeAllItem();
    m_planeWidth = 1;
    m_planeHeight = 1;
    if (ender) {
        m_itemGroup.addItemAtBottom(Visual(*ender));
        m_planeHeight += ender->boundsInParent().height() + m_gap;
    }
    fitInputPlane();
}

void ScrollList::removeOldestRow() {
    if (DisplayObject* first = m_itemGroup.getFirstItem())
        removeItem(*first);
}

void ScrollList::measureRows() {
    m_planeWidth = 1;
    for (std::size_t at = 0; at < m_itemGroup.itemCount(); ++at)
        m_planeWidth = std::max(m_planeWidth, m_itemGroup.getAtIndex(at)->boundsInParent().width());
    m_planeHeight = m_itemGroup.itemCount() > 0 ? m_itemGroup.itemGroup.localBounds().height() : 1;
    fitInputPlane();
}

void ScrollList::setMask(const std::string& maskImage, double height, double offset) {
    m_itemGroupWithMask.mask =
        Mask{.picture = pictures().loadResource(maskImage), .y = height / 2 + offset};
}

// Past an end half the excess is applied, or none with hardLimit. With a range of 500, a target of
// -600 becomes -550 or -500, and 40 becomes 20 or 0. The rows are placed before onScroll and
// scrolled report the new value.
void ScrollList::setScroll(double target, bool hardLimit) {
    const double bottomEnd = -getMaxScroll();
    if (target < bottomEnd)
        target = hardLimit ? bottomEnd : bottomEnd + (target - bottomEnd) / 2;
    else if (target > 0)
        target = hardLimit ? 0 : target / 2;
    placeAt(target);
    onScroll.emit(target);
    scrolled(target);
}

void ScrollList::setScrollWithTime(double target, Milliseconds time, Easing easing) {
    cancelSnaps();
    // The limits apply to the scroll, so the header is added after the clamp. Both transitions
    // share y, time and easing to keep the plane over the rows.
    const double y = std::clamp(target, -getMaxScroll(), 0.0) + m_headerY;
    m_transItem = transitions().to(m_itemGroup, {.y = y, .time = time, .easing = easing});
    m_transInput = transitions().to(m_inputPlane, {.y = y, .time = time, .easing = easing});
}

// Rows 1000 high with a header of 100 in a view of 600 can scroll by 500. Rows that fit give 0,
// never less, which keeps the limits of the clamp in order.
double ScrollList::getMaxScroll() const {
    return std::max(0.0, m_planeHeight + m_headerHeight - m_viewableHeight);
}

DisplayObject* ScrollList::rowAt(Point point) const {
    for (std::size_t index = 0; index < m_itemGroup.itemGroup.numChildren(); ++index) {
        DisplayObject& row = m_itemGroup.itemGroup.child(index);
        if (isWithinBounds(row, point))
            return &row;
    }
    return nullptr;
}

void ScrollList::pressRow(const TouchEvent& event) {
    touchedItem = {};
    if (m_noItemHandler)
        return;
    if (DisplayObject* row = rowAt(event.position())) {
        touchedItem = *row;
        callRow(row, &Widget::onPress, forwarded(event));
    }
}

// Returns true at the move that takes the press from the row; touchedItem is empty from then on.
// With a tolerance of 10, a distance of 10 still goes to the row and 11 ends its press.
bool ScrollList::dragRow(const TouchEvent& event, double distance, const DisplayObject& keeper) {
    if (!touchedItem)
        return false;
    if (std::abs(distance) <= m_dragTolerance) {
        callRow(touchedItem.get(), &Widget::onDrag, forwarded(event));
        return false;
    }
    dropRowPress(event, keeper);
    return true;
}

void ScrollList::releaseRow(const TouchEvent& event) {
    callRow(std::exchange(touchedItem, {}).get(), &Widget::onRelease, forwarded(event));
}

// Moves the finger far away before the release, so that the row sees it end outside itself.
// Another object that holds the focus is told the same, unless it is this list or the keeper.
void ScrollList::dropRowPress(const TouchEvent& event, const DisplayObject& keeper) {
    TouchEvent away = event;
    away.phase = TouchPhase::Moved;
    away.x = farAway;
    away.y = farAway;
    DisplayObject* row = std::exchange(touchedItem, {}).get();
    callRow(row, &Widget::onDrag, away);
    callRow(row, &Widget::onRelease, away);
    DisplayObject* holder = touches().focusOf(event.id);
    if (holder && holder != row && holder != this && holder != &keeper) {
        callRow(holder, &Widget::onDrag, away);
        callRow(holder, &Widget::onRelease, away);
    }
}

// Both ends count as inside. With a range of 500, a scroll of 30 glides to 0 and one of -540 to
// -500.
bool ScrollList::snapBack(Milliseconds time) {
    const double scroll = getScroll();
    if (scroll <= 0 && scroll >= -getMaxScroll())
        return false;
    setScrollWithTime(scroll > 0 ? 0 : -getMaxScroll(), time);
    m_scrollDirection.reset();
    return true;
}

void ScrollList::cancelSnaps() {
    m_transItem.cancel();
    m_transInput.cancel();
}

// A null row, or one that is not a Widget, gives false, so callers can pass touchedItem on without
// a test.
bool ScrollList::callRow(DisplayObject* row, bool (Widget::*hook)(const TouchEvent&),
                         const TouchEvent& event) {
    auto* widget = dynamic_cast<Widget*>(row);
    return widget && (widget->*hook)(event);
}

// The rectangle is 1 by 1, so its scale equals its size in units.
void ScrollList::fitInputPlane() {
    m_planeRect.xScale = m_planeWidth;
    m_planeRect.yScale = m_planeHeight;
}

void ScrollList::placeAt(double scroll) {
    m_itemGroup.y = scroll + m_headerY;
    m_inputPlane.y = scroll + m_headerY;
}

} // namespace virelle
