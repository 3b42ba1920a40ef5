/*
 * Moves a row of items and an equally placed invisible touch area together, so that the area keeps
 * catching touches wherever the row lies. A press stops a running slide, is offered to the item
 * below the finger and is then held by the view. Drags move the row from where it was at the
 * press, and past the tolerance the item loses the touch. The release goes to an item that still
 * has it, after which the row flings, springs back or stays.
 */
#include "ui/paging/SlideView.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/input/Touches.h"
#include "ui/layout/Align.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

/// Content units a ms; a release above it flings.
constexpr double flingSpeed = 0.7;
/// In design units, for each unit of speed.
constexpr double flingReach = 50;
constexpr Milliseconds flingTime = 100ms;
constexpr Milliseconds springTime = 200ms;
/// In design units.
constexpr double stepDistance = 100;
/// A finger here is outside every item.
constexpr double farAway = -1000;

} // namespace

SlideView::SlideView(const Options& options)
    : m_viewableWidth(options.viewableWidth), m_gap(options.gap),
      m_dragTolerance(options.dragTolerance), m_row(add<HorizontalItemBar>({.gap = options.gap})),
      m_touchArea(add<Rectangle>({.width = 1, .height = 1, .anchorX = 0})) {
    m_touchArea.alpha = 0;
    m_touchArea.isHitTestable = true;
    // The view hands presses on to its items itself.
    m_touchArea.touch.connect(*this, [this](const TouchEvent& event) { return onTouch(event); });
}

DisplayObject& SlideView::addItem(const Visual& item) {
    DisplayObject& added = m_row.addItem(item);
    const Bounds bounds = added.boundsInParent();
    const bool isFirst = m_itemCount++ == 0;
    const double width = m_touchArea.width() + bounds.width() + (isFirst ? 0 : m_gap);
    const double height =
        isFirst ? bounds.height() : std::max(m_touchArea.height(), bounds.height());
    m_touchArea.setSize({width, height});
    return added;
}

double SlideView::getMaxSlide() const {
    // 0 when the items fit the visible width, so that any shift then counts as past an end.
    return std::max(0.0, m_touchArea.width() - m_viewableWidth);
}

void SlideView::setSlide(double slide) {
    const double maximum = getMaxSlide();
    // With a maximum of 300, a slide of -400 becomes -(300 + 100 / 2) = -350.
    if (slide < -maximum)
        slide = -(maximum + (std::abs(slide) - maximum) / 2);
    else if (slide > 0)
        slide /= 2;
    m_row.x = slide;
    m_touchArea.x = slide;
    onSlide.emit();
}

void SlideView::setSlideWithTime(double slide, Milliseconds time) {
    stopSliding();
    const double target = std::clamp(slide, -getMaxSlide(), 0.0);
    transitions().to(m_touchArea, {.x = target, .time = time, .easing = Easing::OutQuad});
    // Only the row's transition reports the end, so that onMove goes out once for the pair.
    transitions().to(m_row,
                     {.x = target, .time = time, .easing = Easing::OutQuad, .onComplete = [this] {
                          onMove.emit();
                      }});
}

void SlideView::gotoRight() {
    slide(-stepDistance * device().deviceScale);
}

void SlideView::gotoLeft() {
    slide(stepDistance * device().deviceScale);
}

bool SlideView::onPress(const TouchEvent& event) {
    stopSliding();
    m_touchedItem = {};
    for (std::size_t index = 0; index < m_row.itemGroup.numChildren(); ++index) {
        DisplayObject& item = m_row.itemGroup.child(index);
        if (!isWithinBounds(item, event.position()))
            continue;
        // The first hit in child order wins. An item that is no Widget is remembered too, but
        // receives no calls.
        m_touchedItem = item;
        if (auto* widget = dynamic_cast<Widget*>(&item))
            widget->onPress(event);
        break;
    }
    // After the item's own onPress, which may have taken the focus for itself.
    gainFocus(event.id);
    m_pressX = event.x;
    m_slideAtPress = getSlide();
    m_sampleTime = now();
    m_sampleX = event.x;
    m_speed = 0;
    // The touch stays with the view, which hands it on to the item.
    return true;
}

bool SlideView::onDrag(const TouchEvent& event) {
    onMove.emit();
    if (!isFocused())
        return true;
    const double dx = event.x - m_pressX;
    const auto elapsed = static_cast<double>((now() - m_sampleTime).count());
    // The speed of the latest step alone, without a sign; two events in the same millisecond give
    // 0.
    m_speed = elapsed > 0 ? std::abs(event.x - m_sampleX) / elapsed : 0;
    m_sampleTime = now();
    m_sampleX = event.x;
    m_direction = dx < 0 ? 1 : dx > 0 ? -1 : 0;
    // Counted from the press and not from the last move, so the halving past an end does not build
    // up from event to event.
    setSlide(m_slideAtPress + dx);
    if (std::abs(dx) > m_dragTolerance && m_touchedItem)
        takeTouchFromItem(event);
    return true;
}

void SlideView::takeTouchFromItem(const TouchEvent& event) {
    TouchEvent away = event;
    away.phase = TouchPhase::Moved;
    // The item sees the finger leave its bounds before it loses the touch, so it can drop its
    // pressed look.
    away.x = farAway;
    away.y = farAway;
    if (auto* widget = dynamic_cast<Widget*>(m_touchedItem.get()))
        widget->onDrag(away);
    DisplayObject* holder = touches().focusOf(event.id);
    // Another object that has the focus by now gets the far move and then an end, so it is not
    // left waiting for a release.
    if (holder && holder != m_touchedItem.get() && holder != this) {
        holder->touch.emit(away);
        away.phase = TouchPhase::Ended;
        holder->touch.emit(away);
    }
    gainFocus(event.id);
    // Emptied so that onRelease finds no item to pass the release to.
    m_touchedItem = {};
}

bool SlideView::onRelease(const TouchEvent& event) {
    if (!isFocused())
        return true;
    releaseFocus();
    if (auto* widget = dynamic_cast<Widget*>(std::exchange(m_touchedItem, {}).get()))
        widget->onRelease(event);
    const double slide = getSlide();
    const double maximum = getMaxSlide();
    // Only a row between its ends flings; one beyond them springs back below.
    if (m_speed > flingSpeed && slide > -maximum && slide < 0 && m_direction != 0) {
        // At a speed of 2 and a scale of 1 the reach is 100, so a slide of -150 to the left aims
        // at -250; setSlideWithTime keeps it within the ends.
        const double reach = flingReach * m_speed * device().deviceScale;
        setSlideWithTime(m_direction == 1 ? slide - reach : slide + reach, flingTime);
    } else if (slide > 0) {
        setSlideWithTime(0, springTime);
    } else if (slide < -maximum) {
        setSlideWithTime(-maximum, springTime);
    }
    m_direction = 0;
    return true;
}

void SlideView::stopSliding() {
    // Both are cancelled, or the row and its touch area would drift apart.
    transitions().cancel(m_row);
    transitions().cancel(m_touchArea);
}

} // namespace virelle
