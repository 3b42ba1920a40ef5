/*
 * The whole row hangs on one number, m_offset: dragging, snapping and jumping all end in
 * setOffset(), which places each card from it. A touch runs through onTouch() into beginDrag(),
 * moveDrag() and endDrag(), which settles the row on a card and then reports a tap if one is still
 * pending. The tap's target comes from the card's own press signal, which counts only while no
 * drag is held, so it has to arrive before the drag begins. The left and right neighbour methods
 * take a remainder by the number of cards and so need at least one.
 */
#include "screens/shell/carousel/SelectModeSlide.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/input/Touches.h"
#include "ui/layout/Align.h"

#include <cmath>

namespace virelle {

namespace {

constexpr Milliseconds longestFlick = 200ms;

// In design units.
constexpr double shortestFlick = 2;
constexpr double tapSlop = 10;
constexpr double snapSpeedPerMs = 1.5;

} // namespace

SelectModeSlide::SelectModeSlide(const Options& options)
    : m_screenWidth(screenBounds().width()),
      m_itemDistance(options.itemDistance.value_or(m_screenWidth / 2)),
      m_startX((m_screenWidth - (options.itemPerPage - 1) * m_itemDistance) / 2) {
    // The page is wider than the screen, so the default spacing takes over: at a width of 1000,
    // three cards 600 apart would start at -100, and become cards 500 apart starting at 0.
    if (m_startX < 0) {
        m_startX = 0;
        m_itemDistance = m_screenWidth / 2;
    }
    auto& touchSlide = add<Rectangle>(
        {.width = m_screenWidth, .height = 2 * screenBounds().height(), .anchorX = 0});
    // Not drawn but still hit-testable, so that a drag can also start beside the cards.
    touchSlide.isVisible = false;
    touchSlide.isHitTestable = true;
    touch.connect(*this, [this](const TouchEvent& event) { return onTouch(event); });
}

ModeCard& SelectModeSlide::addItem(const ModeDescriptor& mode, bool offersHowToPlay) {
    auto& card = add<ModeCard>(mode, offersHowToPlay);
    // The index is captured before push_back(), so it is the place this card is about to take.
    card.iconPressed.connect(*this, [this, index = m_items.size()] {
        if (!m_drag && !isLocked)
            m_touchedTarget = index;
    });
    m_items.push_back(&card);
    // One more card lengthens the repeating row and can change which repetition of a card is
    // nearest, so all are placed again.
    setOffset(m_offset);
    return card;
}

// On a tie the lower index wins.
std::size_t SelectModeSlide::getCurrentItemIndex() const {
    std::size_t nearest = 0;
    for (std::size_t index = 1; index < m_items.size(); ++index) {
        if (std::abs(distanceFromCentre(index)) < std::abs(distanceFromCentre(nearest)))
            nearest = index;
    }
    return nearest;
}

std::size_t SelectModeSlide::getItemIndexLeftOf(std::size_t index) const {
    // Adding the size first keeps the unsigned value from wrapping below zero: of three cards,
    // index 0 gives 2.
    return (index + m_items.size() - 1) % m_items.size();
}

std::size_t SelectModeSlide::getItemIndexRightOf(std::size_t index) const {
    return (index + 1) % m_items.size();
}

void SelectModeSlide::setCurrentItemByIndex(std::size_t index) {
    m_snapping.cancel();
    setOffset(m_offset - distanceFromCentre(index));
}

void SelectModeSlide::setItemIndexToCenter(std::size_t index, Action done) {
    transitionToDelta(-distanceFromCentre(index), std::move(done));
}

bool SelectModeSlide::onTouch(const TouchEvent& event) {
    if (isLocked)
        return false;
    // Without a drag, any event but a release starts one. Events of another finger are swallowed
    // while the first holds the row.
    if (!m_drag && !event.isRelease())
        beginDrag(event);
    else if (!m_drag || m_drag->id != event.id)
        return true;
    else if (event.isRelease())
        endDrag(event);
    else
        moveDrag(event);
    return true;
}

void SelectModeSlide::beginDrag(const TouchEvent& event) {
    m_snapping.cancel();
    touches().setFocus(event.id, *this);
    m_drag = {event.id, event.position(), event.x, event.time};
}

void SelectModeSlide::moveDrag(const TouchEvent& event) {
    setOffset(m_offset + event.x - std::exchange(m_drag->lastX, event.x));
    const Point travel = event.position() - m_drag->start;
    // Travel on either axis counts, measured from the start. Once dropped, the target stays
    // dropped for the rest of this drag.
    if (std::max(std::abs(travel.x), std::abs(travel.y)) > tapSlop * deviceScale)
        m_touchedTarget.reset();
}

void SelectModeSlide::endDrag(const TouchEvent& event) {
    // Drag and target are cleared before anything is emitted, so a listener finds the carousel
    // idle. Settling comes before the tap signal, which lets the listener replace that slide with
    // its own.
    const Drag drag = *std::exchange(m_drag, std::nullopt);
    const auto tapped = std::exchange(m_touchedTarget, std::nullopt);
    touches().releaseFocus(event.id);
    settle(event.x - drag.start.x, event.time - drag.startTime);
    if (tapped && event.phase == TouchPhase::Ended)
        cardTapped.emit(*tapped);
}

void SelectModeSlide::settle(double travel, Milliseconds duration) {
    const std::size_t nearest = getCurrentItemIndex();
    // A slow release goes to the nearest card. A quick one that hardly moved jumps there, and any
    // other quick one goes one card on: -30 design units in 120 ms brings in the right neighbour.
    if (duration >= longestFlick)
        setItemIndexToCenter(nearest);
    else if (std::abs(travel) < shortestFlick * deviceScale)
        setCurrentItemByIndex(nearest);
    else
        setItemIndexToCenter(travel < 0 ? getItemIndexRightOf(nearest)
                                        : getItemIndexLeftOf(nearest));
}

void SelectModeSlide::transitionToDelta(double delta, Action done) {
    m_snapping.cancel();
    // The time grows with the way to go, so the speed is constant: 300 design units take 200 ms.
    m_snapping = transitions().animate(
        *this, {.from = m_offset,
                .to = m_offset + delta,
                .time = Milliseconds(std::abs(delta) / (snapSpeedPerMs * deviceScale)),
                .onStep = [this](double offset) { setOffset(offset); },
                .onComplete = std::move(done)});
}

/// The row repeats without end, and each card stands for its repetition nearest to the centre.
double SelectModeSlide::distanceFromCentre(std::size_t index) const {
    // With a width of 1000, three cards 500 apart and a start of 0, an offset of 500 puts card 2
    // at 1500. That is 1000 from the centre, and the remainder by 1500 makes it -500, so the card
    // shows up on the left.
    const double place = m_offset + m_startX + index * m_itemDistance;
    return std::remainder(place - m_screenWidth / 2, m_items.size() * m_itemDistance);
}

void SelectModeSlide::setOffset(double offset) {
    m_offset = offset;
    for (std::size_t index = 0; index < m_items.size(); ++index) {
        const double distance = distanceFromCentre(index);
        item(index).x = m_screenWidth / 2 + distance;
        // Counted in card spacings: 0 in the centre, -1 and 1 for the cards next to it.
        item(index).setDistance(distance / m_itemDistance);
    }
}

} // namespace virelle
