/*
 * Scrolls a long vertical list while keeping rows only for the records near the screen. m_datas
 * holds the records in order, m_places maps a record to its index and m_recordOfRow a row to its
 * record; m_listItems shows a run of those records and m_tempGroup keeps rows outside it. A press
 * starts a speed measurement, drags move the rows, and a release hands the last speed to
 * autoScroll, which slows down and snaps back at an end. Drags, glides and tweens call
 * updateRender as they go, which lets rows in and out at the run's ends.
 */
#include "ui/list/NewList.h"

#include "engine/Runtime.h"
#include "engine/input/Touches.h"
#include "ui/layout/Align.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace virelle {

namespace {

/// Content units a ms.
constexpr double speedLimit = 5;
constexpr double fastScroll = 0.6 * speedLimit;
constexpr double stopSpeed = 0.1;
constexpr double rubberBand = 0.4;
/// A finger that strays this far no longer taps.
constexpr double tapTolerance = 10;
constexpr Milliseconds holdDelay = 150ms;
constexpr Milliseconds settleTime = 50ms;
constexpr Milliseconds snapBackTime = 300ms;
constexpr double debugAlpha = 1;
/// Almost nothing, yet enough to be hit.
constexpr double receiverAlpha = 0.01;
constexpr double trackerSize = 10;

Size touchAreaOf(const NewList::Options& options, const Bounds& screen) {
    if (options.touchArea)
        return *options.touchArea;
    const double left = options.left.value_or(0);
    const double right = options.right.value_or(screen.width());
    const double top = options.top.value_or(0);
    const double bottom = options.bottom.value_or(screen.height());
    return {right - left, bottom - top};
}

} // namespace

NewList::NewList() : NewList(Options{}) {}

NewList::NewList(const Options& options)
    : Widget(NoTouch), m_options(options), m_alignTop(options.top.value_or(0)),
      m_alignBottom(options.bottom.value_or(screenBounds().height())),
      m_screenHeight(screenBounds().height()), m_tempGroup(add<Group>()),
      m_listItems(add<VerticalItemBar>()),
      m_touchReceiver(add<Rectangle>({.y = m_screenHeight / 2,
                                      .width = touchAreaOf(options, screenBounds()).width,
                                      .height = touchAreaOf(options, screenBounds()).height})),
      m_tracker(add<Rectangle>({.width = trackerSize, .height = trackerSize})) {
    // Filled in here so that window() and initRender can dereference both limits without a test.
    // On a screen 800 high they become -1200 and 2000.
    m_options.upLimit = options.upLimit.value_or(-1.5 * m_screenHeight);
    m_options.downLimit = options.downLimit.value_or(2.5 * m_screenHeight);
    m_tempGroup.isVisible = false;
    m_touchReceiver.alpha = options.debug ? debugAlpha : receiverAlpha;
    m_tracker.alpha = 0;
    m_touchReceiver.touch.connect(
        *this, [this](const TouchEvent& event) { return onTouchReceive(event); });
}

// Building.

void NewList::addItem(const Record& record, bool render) {
    // The size before push_back is the index the record is about to get.
    m_places[record.get()] = m_datas.size();
    m_datas.push_back(record);
    if (!render)
        return;
    if (m_datas.size() == 1)
        initRender();
    else
        updateRender(false);
}

// Record and m_recordOfRow both know the row before any rendering, so rowFor returns it without
// calling onRender.
void NewList::addItemWithObject(const Record& record, DisplayObject& row, bool render) {
    record->displayObject = row;
    m_recordOfRow[&row] = record;
    m_places[record.get()] = m_datas.size();
    m_datas.push_back(record);
    if (!render) {
        m_tempGroup.insert(row);
        return;
    }
    if (m_datas.size() > 1)
        m_listItems.addItemAtBottom(Visual(row), record->gap);
    if (m_datas.size() == 1)
        initRender();
    else
        updateRender(false);
}

// Starts over from record 0: the rendered rows are parked, then rows are stacked up to and
// including the first that ends below downLimit. A record with neither a row nor onRender makes
// rowFor throw.
void NewList::initRender() {
    parkAll();
    const double formerY = m_listItems.y;
    for (const Record& record : m_datas) {
        DisplayObject* row = rowFor(*record, true);
        m_listItems.addItemAtBottom(Visual(*row), record->gap);
        if (!m_options.renderAll && row->contentBounds().bottom > *m_options.downLimit)
            break;
    }
    if (m_listItems.itemCount() == 0)
        return;
    if (m_options.alignDirection == Alignment::Top)
        m_listItems.y += m_alignTop - rowsTop();
    else if (m_options.alignDirection == Alignment::Bottom)
        m_listItems.y += m_alignBottom - rowsBottom();
    // The rows already stand at their aligned place, which scrollFrom takes as its target; it puts
    // them back at formerY and glides from there.
    scrollFrom(formerY, settleTime);
}

void NewList::addItemAtIndex(const Record& record, std::size_t index) {
    index = std::min(index, m_datas.size());
    m_datas.insert(m_datas.begin() + static_cast<std::ptrdiff_t>(index), record);
    renumber(index);
}

bool NewList::insertItemAbove(const DisplayObject& row, const Record& record) {
    const auto barIndex = m_listItems.getItemIndex(row);
    const auto index = indexOfRow(row);
    if (!barIndex || !index)
        return false;
    // The record must be in m_places first: when rowFor makes a row it looks the record up with
    // at(), which throws for an unknown one.
    addItemAtIndex(record, *index + 1);
    DisplayObject* newRow = rowFor(*record, false);
    if (!newRow)
        return false;
    m_listItems.addItemAtIndex(Visual(*newRow), record->gap, *barIndex + 1);
    return true;
}

bool NewList::changeItemIndex(const DisplayObject& row, int offset, bool isSilent) {
    const auto index = indexOfRow(row);
    const auto barIndex = m_listItems.getItemIndex(row);
    if (!index || !barIndex)
        return false;
    const auto last = static_cast<std::ptrdiff_t>(m_datas.size()) - 1;
    const auto place = static_cast<std::ptrdiff_t>(*index);
    const auto barPlace = static_cast<std::ptrdiff_t>(*barIndex) + offset;
    if ((place == last && offset > 0) || (place == 0 && offset < 0))
        return false;
    // Both places are checked before anything changes, so a refusal leaves data and bar as they
    // were. With records 3 to 7 rendered, the row of record 6 may move by 1 but not by 2, as the
    // bar has no place 5.
    if (place + offset < 0 || place + offset > last || barPlace < 0 ||
        barPlace >= static_cast<std::ptrdiff_t>(m_listItems.itemCount()))
        return false;
    const Record record = m_datas[*index];
    m_datas.erase(m_datas.begin() + place);
    m_datas.insert(m_datas.begin() + place + offset, record);
    renumber(static_cast<std::size_t>(std::min(place, place + offset)));
    m_listItems.setItemIndex(row, static_cast<std::size_t>(barPlace), isSilent);
    return true;
}

void NewList::updateItem(const DisplayObject& row) {
    const auto barIndex = m_listItems.getItemIndex(row);
    if (!barIndex)
        return;
    m_listItems.updateItem(*barIndex);
    updateRender(false);
}

void NewList::removeItem(const DisplayObject& row) {
    const auto index = indexOfRow(row);
    if (!index)
        return;
    // This entry goes while m_datas[*index] still names the record; after the erase that index
    // belongs to the next one.
    m_places.erase(m_datas[*index].get());
    m_datas.erase(m_datas.begin() + static_cast<std::ptrdiff_t>(*index));
    renumber(*index);
    if (const auto barIndex = m_listItems.getItemIndex(row)) {
        m_listItems.takeItemAtIndex(*barIndex, m_tempGroup);
        m_listItems.updateItem(*barIndex);
    }
}

void NewList::removeItemAtIndex(std::size_t index) {
    if (index >= m_datas.size() || !m_datas[index]->displayObject)
        return;
    cancelTween();
    const Record record = m_datas[index];
    DisplayObject& row = *record->displayObject;
    // Measured while the row still exists, for the loop that moves the rows below up. A row 80
    // high with a gap of 10 shifts them by 90.
    const double closedGap = row.boundsInParent().height() + record->gap;
    const auto barIndex = m_listItems.getItemIndex(row);
    // The key is the row's address, so the entry goes before the row is destroyed and the address
    // can be used again.
    m_recordOfRow.erase(&row);
    if (barIndex)
        m_listItems.removeItemAtIndex(*barIndex);
    else
        row.removeSelf();
    m_places.erase(record.get());
    m_datas.erase(m_datas.begin() + static_cast<std::ptrdiff_t>(index));
    renumber(index);
    if (barIndex) {
        for (std::size_t following = *barIndex; following < m_listItems.itemCount(); ++following)
            m_listItems.getAtIndex(following)->y -= closedGap;
    }
    updateRender(true);
}

void NewList::removeAllItem() {
    stop();
    cancelTween();
    for (std::size_t index = 0; index < m_listItems.itemCount(); ++index)
        m_recordOfRow.erase(m_listItems.getAtIndex(index));
    m_listItems.removeAllItem();
    m_datas.clear();
    m_places.clear();
}

std::optional<std::size_t> NewList::getDataIndex(const ListDataItem& record) const {
    const auto found = m_places.find(&record);
    if (found == m_places.end())
        return std::nullopt;
    return found->second;
}

// Scrolling.

void NewList::scrollBy(double delta, Milliseconds time, Action onDone) {
    stop();
    cancelTween();
    if (time <= 0ms) {
        m_listItems.y += delta;
        updateRender(delta > 0);
        if (onDone)
            onDone();
        return;
    }
    scrollTween(m_listItems.y + delta, time, std::move(onDone));
}

// The present y is the target, so callers move the rows to their final place first. While a
// transition runs, the call returns without touching y or calling onDone.
void NewList::scrollFrom(double fromY, Milliseconds time, Action onDone) {
    if (m_currentTransition.isRunning())
        return;
    const double target = m_listItems.y;
    m_listItems.y = fromY;
    scrollTween(target, time, std::move(onDone));
}

void NewList::scrollToTop() {
    stop();
    cancelTween();
    bool rendered = true;
    // Each turn holds the first rendered row at the top edge and lets one more in above it, until
    // none enters. With record 2 first and the default window, turns 1 and 2 bring in records 1
    // and 0, and turn 3 only aligns.
    while (rendered && m_listItems.itemCount() > 0) {
        m_listItems.y += m_alignTop - rowsTop();
        rendered = updateRender(true);
    }
}

void NewList::scrollToBottom() {
    stop();
    cancelTween();
    bool rendered = true;
    while (rendered && m_listItems.itemCount() > 0) {
        m_listItems.y += m_alignBottom - rowsBottom();
        rendered = updateRender(false);
    }
}

bool NewList::revertScroll(Action onDone) {
    const auto direction = snapDue(false);
    if (!direction)
        return false;
    const double distance = snapDistance(*direction);
    onRevert.emit(*direction);
    // The time grows with the distance: 400 units on a screen 800 high give 100 + 500 * 0.5 = 350
    // ms.
    const auto time =
        Milliseconds(static_cast<long long>(100 + 500 * std::abs(distance / m_screenHeight)));
    scrollBy(distance, time, std::move(onDone));
    return true;
}

void NewList::stop() {
    m_measuring.disconnect();
    m_inertia.disconnect();
}

void NewList::move(double delta) {
    std::optional<LimitReach> limit;
    const auto first = firstRenderedIndex();
    const auto last = lastRenderedIndex();
    // The index is tested first because rowsTop() and rowsBottom() need a rendered row. The end is
    // judged before the step, so the step that crosses it still counts in full; after that a delta
    // of 10 moves the rows by 4.
    if (delta > 0 && first == 0 && rowsTop() > m_alignTop)
        limit = LimitReach::Top;
    else if (delta < 0 && last && *last + 1 == m_datas.size() && rowsBottom() < m_alignBottom)
        limit = LimitReach::Bottom;
    const double moved = delta * (limit ? rubberBand : 1);
    m_listItems.y += moved;
    onMove.emit(limit, moved);
}

// For rows moving down, one may enter above and one leave below; for rows moving up it is the
// reverse. With limits of -1200 and 2000, a first row at -1100 moving down lets its predecessor
// in, and a last row ending at 2050 is parked.
bool NewList::updateRender(bool downwards) {
    if (m_options.renderAll || m_listItems.itemCount() == 0)
        return false;
    const Window limits = window();
    if (downwards) {
        bool rendered = false;
        if (rowsTop() > limits.up)
            rendered = renderFirstItem();
        if (rowsBottom() > limits.down)
            deRenderLastItem();
        return rendered;
    }
    bool rendered = false;
    if (rowsTop() <= limits.up) {
        deRenderFirstItem();
        rendered = true;
    }
    if (rowsBottom() <= limits.down)
        rendered = renderLastItem();
    return rendered;
}

// Touches.

bool NewList::onTouchReceive(const TouchEvent& event) {
    if (disabled)
        return true;
    if (m_listItems.itemCount() == 0)
        return false;
    if (event.phase == TouchPhase::Began) {
        handlePress(event);
        return true;
    }
    // Once a hold has ended the press, m_touch is empty, so the finger's remaining moves and its
    // lift stop here.
    if (!holdsTouch() || event.id != *m_touch)
        return true;
    if (event.isRelease())
        handleRelease(event);
    else
        handleDrag(event);
    return true;
}

void NewList::handlePress(const TouchEvent& event) {
    stop();
    // holdsTouch() compares the focus with m_touchReceiver, so without this no drag or release
    // would get through.
    touches().setFocus(event.id, m_touchReceiver);
    m_touch = event.id;
    m_pressPoint = event.position();
    m_lastMoveY = event.y;
    m_trackerPressX = m_tracker.x;
    m_isFirstMove = true;
    m_shifting = false;
    m_draging = false;
    // Each touch measures its own speed from its own start.
    m_velocity = 0;
    m_velocityX = 0;
    m_prevTime = now();
    m_prevY = m_listItems.y;
    m_trackerX = m_tracker.x;
    m_measuring =
        runtime().enterFrame.connect(*this, [this](const FrameEvent&) { trackVelocity(); });
    m_timerHoldItem.cancel();
    m_pressTarget = {};

    TouchEvent forwarded = event;
    forwarded.skipFocus = true;
    Widget* hit = findRowAt(event.position());
    if (hit) {
        startHoldTimer(forwarded);
        hit->onPress(forwarded);
        m_pressTarget = *hit;
    }
    listFocus.emit();
}

// Fires holdDelay after the press. When the row's onHold answers true, the touch ends as a release
// at the press point; the distance is then 0, so handleRelease leaves skipPerfrom false.
void NewList::startHoldTimer(const TouchEvent& event) {
    m_timerHoldItem = timers().after(holdDelay, *this, [this, event] {
        if (!m_pressTarget || m_pressTarget->onHold(event) != true)
            return;
        TouchEvent atPress = event;
        atPress.phase = TouchPhase::Ended;
        atPress.x = m_pressPoint.x;
        atPress.y = m_pressPoint.y;
        handleRelease(atPress);
    });
}

void NewList::handleDrag(const TouchEvent& event) {
    const Point moved = event.position() - m_pressPoint;
    // The first move settles the direction for the whole touch: (6, 4) shifts, (4, 6) scrolls, and
    // so does a tie such as (5, 5).
    if (std::exchange(m_isFirstMove, false)) {
        m_shifting = !m_options.disableShift && std::abs(moved.x) > std::abs(moved.y);
        m_draging = !m_shifting;
    }
    if (m_shifting) {
        // The tracker follows the finger so that trackVelocity can take the sideways speed from
        // it.
        m_tracker.x = m_trackerPressX + moved.x;
        listShift.emit(moved.x);
    } else {
        const double step = event.y - m_lastMoveY;
        updateRender(step > 0);
        move(step);
    }
    m_lastMoveY = event.y;
    if (m_pressTarget && m_pressTarget->isVisible) {
        TouchEvent forwarded = event;
        forwarded.skipFocus = true;
        m_pressTarget->onDrag(forwarded);
    }
}

// Ends the measurement but keeps its last speeds: m_velocityX goes out with listRelease and
// m_velocity drives the glide. A touch that never moved has neither flag set and starts neither.
void NewList::handleRelease(const TouchEvent& event) {
    touches().releaseFocus(event.id);
    m_touch.reset();
    m_timerHoldItem.cancel();
    m_measuring.disconnect();
    const Point moved = event.position() - m_pressPoint;
    if (m_shifting) {
        listRelease.emit(moved.x, m_velocityX);
    } else if (m_draging) {
        m_lastTime = now();
        m_inertia =
            runtime().enterFrame.connect(*this, [this](const FrameEvent&) { autoScroll(); });
    }
    const Handle<Widget> target = std::exchange(m_pressTarget, {});
    // The row hears of the release only if the finger is still over it. A distance of (3, 12) sets
    // skipPerfrom, as 12 reaches tapTolerance, while (3, 9) does not.
    if (target && target->isVisible && isWithinBounds(*target, event.position())) {
        TouchEvent forwarded = event;
        forwarded.skipFocus = true;
        forwarded.skipPerfrom =
            std::abs(moved.x) >= tapTolerance || std::abs(moved.y) >= tapTolerance;
        target->onRelease(forwarded);
    }
}

bool NewList::holdsTouch() const {
    return m_touch && touches().focusOf(*m_touch) == &m_touchReceiver;
}

// The first visible child under the point decides, with topLayer searched before the rows and
// bottomLayer last. If that child is no Widget the answer is null, and nothing after it is tried.
Widget* NewList::findRowAt(Point point) const {
    for (const Group* layer :
         {&m_listItems.topLayer, &m_listItems.itemGroup, &m_listItems.bottomLayer}) {
        for (std::size_t index = 0; index < layer->numChildren(); ++index) {
            DisplayObject& child = layer->child(index);
            if (child.isVisible && isWithinBounds(child, point))
                return dynamic_cast<Widget*>(&child);
        }
    }
    return nullptr;
}

// Motion.

void NewList::trackVelocity() {
    const Milliseconds time = now();
    // At least 1 ms, so two frames with the same time do not divide by zero. Moving 32 units in 16
    // ms gives a speed of 2, while 160 units give 10, which is clamped to 5.
    const double elapsed = std::max<double>(1, static_cast<double>((time - m_prevTime).count()));
    m_velocity = std::clamp((m_listItems.y - m_prevY) / elapsed, -speedLimit, speedLimit);
    m_velocityX = (m_tracker.x - m_trackerX) / elapsed;
    m_prevTime = time;
    m_prevY = m_listItems.y;
    m_trackerX = m_tracker.x;
}

void NewList::autoScroll() {
    bool isLastFrame = false;
    // Below stopSpeed one more frame runs at speed 0, so the end check further down is still made
    // before the glide is disconnected.
    if (std::abs(m_velocity) < stopSpeed) {
        m_velocity = 0;
        isLastFrame = true;
    }
    const Milliseconds time = now();
    const auto elapsed = static_cast<double>((time - std::exchange(m_lastTime, time)).count());
    // Once a frame, as the list was tuned at 60 frames a second.
    m_velocity *= m_options.friction;
    // Elapsed time scales the distance but not the friction: from a speed of 2, a frame of 16 ms
    // gives 2 * 0.95 = 1.9 and a step of 30.4.
    move(m_velocity * elapsed);
    updateRender(m_velocity > 0);

    if (const auto direction = snapDue(true)) {
        // The glide is disconnected first so that it does not move the rows against the
        // transition. They are then put at their end, because scrollFrom glides to the y it finds.
        m_inertia.disconnect();
        const double formerY = m_listItems.y;
        m_listItems.y += snapDistance(*direction);
        onRevert.emit(*direction);
        scrollFrom(formerY, snapBackTime);
        return;
    }
    if (isLastFrame)
        m_inertia.disconnect();
}

// A list shorter than the view is due wherever it stands; one exactly as high counts as short only
// with isShortAtLimit, which autoScroll passes as true and revertScroll as false. A taller list is
// due only when its first or last record is rendered and has come inside that edge.
std::optional<NewList::RevertDirection> NewList::snapDue(bool isShortAtLimit) const {
    if (m_listItems.itemCount() == 0)
        return std::nullopt;
    const double height = rowsBottom() - rowsTop();
    const double view = m_alignBottom - m_alignTop;
    if (isShortAtLimit ? height <= view : height < view) {
        return m_options.alignDirection == Alignment::Top ? RevertDirection::Up
                                                          : RevertDirection::Down;
    }
    if (firstRenderedIndex() == 0 && rowsTop() > m_alignTop)
        return RevertDirection::Up;
    const auto last = lastRenderedIndex();
    if (last && *last + 1 == m_datas.size() && rowsBottom() < m_alignBottom)
        return RevertDirection::Down;
    return std::nullopt;
}

// The result is added to y: a first row at 150 with the top edge at 100 gives -50, which moves the
// rows up.
double NewList::snapDistance(RevertDirection direction) const {
    return direction == RevertDirection::Up ? m_alignTop - rowsTop() : m_alignBottom - rowsBottom();
}

void NewList::scrollTween(double target, Milliseconds time, Action onDone) {
    const bool downwards = target > m_listItems.y;
    m_currentTransition = transitions().animate(*this, {.from = m_listItems.y,
                                                        .to = target,
                                                        .time = time,
                                                        .easing = Easing::OutExpo,
                                                        .onStep =
                                                            [this, downwards](double y) {
                                                                updateRender(downwards);
                                                                m_listItems.y = y;
                                                            },
                                                        .onComplete =
                                                            [this, done = std::move(onDone)] {
                                                                // Cleared before done runs, since scrollFrom refuses
                                                                // to start while m_currentTransition is running.
                                                                m_currentTransition = {};
                                                                if (done)
                                                                    done();
                                                            }});
}

void NewList::cancelTween() {
    m_currentTransition.cancel();
    m_currentTransition = {};
}

// The render window.

NewList::Window NewList::window() const {
    Window limits{*m_options.upLimit, *m_options.downLimit};
    // Reach further towards where the rows come from.
    if (m_velocity > fastScroll)
        limits.up *= 2;
    // Doubles the reach as measured from the screen's bottom: 2000 on a screen 800 high becomes 2
    // * 2000 - 800 = 3200, so 1200 units below the screen become 2400.
    if (m_velocity < -fastScroll)
        limits.down = 2 * limits.down - m_screenHeight;
    return limits;
}

bool NewList::renderFirstItem() {
    const auto first = firstRenderedIndex();
    // The test for 0 also keeps the unsigned *first - 1 from wrapping round.
    if (!first || *first == 0)
        return false;
    ListDataItem& record = *m_datas[*first - 1];
    DisplayObject* row = rowFor(record, false);
    if (!row)
        return false;
    m_listItems.addItemAtTop(Visual(*row), record.gap);
    return true;
}

bool NewList::renderLastItem() {
    const auto last = lastRenderedIndex();
    if (!last || *last + 1 >= m_datas.size())
        return false;
    ListDataItem& record = *m_datas[*last + 1];
    // Unlike renderFirstItem, which gives up quietly, this throws for a record that has no row and
    // cannot make one.
    DisplayObject* row = rowFor(record, true);
    m_listItems.addItemAtBottom(Visual(*row), record.gap);
    return true;
}

void NewList::deRenderFirstItem() {
    // The last row stays, so that the list keeps its place.
    if (m_listItems.itemCount() > 1)
        park(0);
}

// One row is kept here too, since rowsTop() and rowsBottom() need one.
void NewList::deRenderLastItem() {
    if (m_listItems.itemCount() > 1)
        park(m_listItems.itemCount() - 1);
}

// Makes the row on first demand and reuses record.displayObject afterwards, so a parked row
// returns without another onRender. The new row stays in m_tempGroup until the caller puts it in
// the bar.
DisplayObject* NewList::rowFor(ListDataItem& record, bool isRequired) {
    if (!record.displayObject && record.onRender) {
        DisplayObject& row = m_tempGroup.adopt(record.onRender());
        record.displayObject = row;
        m_recordOfRow[&row] = m_datas[m_places.at(&record)];
    }
    if (!record.displayObject && isRequired)
        throw std::logic_error("Cannot render newData display object");
    return record.displayObject.get();
}

void NewList::park(std::size_t barIndex) {
    m_listItems.takeItemAtIndex(barIndex, m_tempGroup);
}

void NewList::parkAll() {
    while (m_listItems.itemCount() > 0)
        park(0);
}

std::optional<std::size_t> NewList::firstRenderedIndex() const {
    const DisplayObject* row = m_listItems.getFirstItem();
    return row ? indexOfRow(*row) : std::nullopt;
}

std::optional<std::size_t> NewList::lastRenderedIndex() const {
    const DisplayObject* row = m_listItems.getLastItem();
    return row ? indexOfRow(*row) : std::nullopt;
}

// Goes from row to record to index. Reordering changes only m_places, so m_recordOfRow needs no
// rewriting when records move.
std::optional<std::size_t> NewList::indexOfRow(const DisplayObject& row) const {
    const auto found = m_recordOfRow.find(&row);
    if (found == m_recordOfRow.end())
        return std::nullopt;
    return getDataIndex(*found->second);
}

// Rewrites the entries from that index to the end, so a change near the front costs a pass over
// nearly the whole list. Entries of removed records are not erased here; the caller does that.
void NewList::renumber(std::size_t from) {
    for (std::size_t index = from; index < m_datas.size(); ++index)
        m_places[m_datas[index].get()] = index;
}

// Requires a row in the bar. The bounds move with m_listItems.y, so adding m_alignTop - rowsTop()
// to y brings the row to the edge.
double NewList::rowsTop() const {
    return m_listItems.getFirstItem()->contentBounds().top;
}

double NewList::rowsBottom() const {
    return m_listItems.getLastItem()->contentBounds().bottom;
}

} // namespace virelle
