/*
 * Places items on a circle and turns it so that a tapped item comes to the top. An invisible disc
 * takes the touches and the menu passes them on to the item in front only. A press stops any
 * running turn and notes the item and angles; the release either finishes the tap on the front
 * item or starts a turn from those notes. Each position comes from `setRotation`, which the turn
 * calls at every step.
 */
#include "ui/floating/CircleMenu.h"

#include "engine/Runtime.h"
#include "engine/display/Circle.h"
#include "ui/layout/Align.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace virelle {

namespace {

constexpr double fullTurn = 360;
constexpr double halfTurn = 180;
constexpr Milliseconds turnTime = 250ms;
/// For each degree that the finger went round while it was down.
constexpr double lagTime = 5;
constexpr Milliseconds appearTime = 300ms;
constexpr Milliseconds appearHold = 100ms;
constexpr double appearScale = 0.1;

double radians(double degrees) {
    return degrees * std::numbers::pi / halfTurn;
}

double degrees(double radians) {
    return radians * halfTurn / std::numbers::pi;
}

} // namespace

CircleMenu::CircleMenu(const Options& options)
    : m_options(options), m_itemGroup(add<Group>()),
      m_touchDisc(add<Circle>({.radius = options.radius + options.itemWidth / 2})) {
    if (options.radius <= 0 || options.itemWidth <= 0)
        throw std::invalid_argument("a circle menu needs a radius and an item width");
    // Fully transparent, yet it must still receive touches, hence the explicit flag.
    m_touchDisc.alpha = 0;
    m_touchDisc.isHitTestable = true;
    m_touchDisc.touch.connect(*this, [this](const TouchEvent& event) { return onTouch(event); });
}

void CircleMenu::addItem(DisplayObject& item) {
    m_itemGroup.insert(0, item);
    m_items.push_back({.object = item});
    // Each addition shares out the circle anew: four items stand at 0, 90, 180 and 270 degrees.
    const double share = fullTurn / static_cast<double>(m_items.size());
    for (std::size_t index = 0; index < m_items.size(); ++index)
        m_items[index].angleOffset = share * static_cast<double>(index);
    if (m_items.size() >= 2)
        setRotation(m_angle);
}

void CircleMenu::setRotation(double angle) {
    // Brings any angle into the range from 0 up to but not including 360: -30 becomes 330, and 360
    // becomes 0.
    m_angle = angle - fullTurn * std::floor(angle / fullTurn);
    for (Item& item : m_items) {
        // Angle 0 points to the right and y grows downwards, so 90 less puts the first item at the
        // top. With no rotation, an item with offset 90 stands at the right.
        item.angle = m_angle - 90 + item.angleOffset;
        if (item.object)
            item.object->setPosition({m_options.radius * std::cos(radians(item.angle)),
                                      m_options.radius * std::sin(radians(item.angle))});
    }
}

void CircleMenu::showItem(Action onDone) {
    for (std::size_t index = 0; index < m_items.size(); ++index) {
        DisplayObject* object = m_items[index].object.get();
        if (!object)
            continue;
        // Place and scale are read before the item is shrunk into the centre, for they are the
        // goal of the animation.
        const Point place = object->position();
        const double scale = object->xScale;
        object->setPosition({});
        object->setScale(appearScale);
        const bool isLast = index + 1 == m_items.size();
        transitions().to(*object, {.x = place.x,
                                   .y = place.y,
                                   .scale = scale,
                                   .time = appearTime,
                                   .onComplete = [this, object, isLast, onDone] {
                                       object->yScale = object->xScale;
                                       if (isLast && onDone)
                                           timers().after(appearHold, *this, onDone);
                                   }});
    }
}

DisplayObject* CircleMenu::findChildrenAt(Point point) const {
    for (auto item = m_items.rbegin(); item != m_items.rend(); ++item) {
        if (item->object && isWithinBounds(*item->object, point))
            return item->object.get();
    }
    return nullptr;
}

// The front item is the highest, that is, the one with the smallest y. On a tie the one added
// earlier wins; without items the result is null.
DisplayObject* CircleMenu::getNearestItem() const {
    DisplayObject* front = nullptr;
    for (const Item& item : m_items) {
        if (item.object && (!front || item.object->y < front->y))
            front = item.object.get();
    }
    return front;
}

bool CircleMenu::onPress(const TouchEvent& event) {
    // Cancelled first, so that the angle noted next is the one at which the finger caught the
    // circle.
    m_turn.cancel();
    m_pressAngle = m_angle;
    DisplayObject* item = findChildrenAt(event.position());
    if (item && item == getNearestItem())
        item->touch.emit(event);
    m_touchedItem = item ? Handle<DisplayObject>(*item) : Handle<DisplayObject>();
    m_pressTouchAngle = touchAngle(event.position());
    m_followerAngle = m_pressAngle;
    gainFocus(event.id);
    startRotate.emit();
    return true;
}

bool CircleMenu::onDrag(const TouchEvent&) {
    return isFocused();
}

bool CircleMenu::onRelease(const TouchEvent& event) {
    releaseFocus();
    // Takes the item and clears the note in one go. The handle gives null if the press hit no item
    // or the item has since gone.
    DisplayObject* item = std::exchange(m_touchedItem, {}).get();
    if (!item)
        return true;
    if (item == getNearestItem()) {
        item->touch.emit(event);
        return true;
    }
    if (const Item* entry = itemOf(item))
        turnToFront(*entry, touchAngle(event.position()));
    return true;
}

void CircleMenu::turnToFront(const Item& item, double releaseAngle) {
    // The turn that brings the item to the top, cut to the shorter way round. With four items at
    // angle 0, the one at offset 90 would need 270, which becomes -90; `setRotation` later stores
    // that as 270.
    double difference = fullTurn - item.angleOffset - m_angle;
    if (std::abs(difference) > halfTurn)
        difference -= std::copysign(fullTurn, difference);
    // Halfway between two places goes to the lower one.
    const double step = fullTurn / static_cast<double>(m_items.size());
    const double end = step * std::ceil((m_angle + difference) / step - 0.5);
    // The follower angle still equals the press angle, so this is how far the finger went round. A
    // slide of 20 degrees lengthens the turn by 100 ms, from 250 to 350.
    const double lag = m_followerAngle - (m_pressAngle + releaseAngle - m_pressTouchAngle);
    m_turn = transitions().animate(
        *this, {.from = m_angle,
                .to = end,
                .time = turnTime + Milliseconds(std::lround(lagTime * std::abs(lag))),
                .easing = Easing::OutQuad,
                .onStep = [this](double angle) { setRotation(angle); },
                .onComplete = [this] { stopRotate.emit(); }});
}

// The arctangent covers only the right half, so points on the left get 180 more: (-1, -1) gives 45
// + 180 = 225. Points straight above or below are handled apart to avoid dividing by zero, and the
// centre counts as 0.
double CircleMenu::touchAngle(Point content) const {
    const Point point = contentToLocal(content);
    if (point.x == 0)
        return point.y > 0 ? 90 : point.y < 0 ? -90 : 0;
    const double angle = degrees(std::atan(point.y / point.x));
    return point.x < 0 ? angle + halfTurn : angle;
}

// The pointer leads into `m_items`, so it must not be kept across `addItem`, which may move the
// elements.
const CircleMenu::Item* CircleMenu::itemOf(const DisplayObject* object) const {
    for (const Item& item : m_items) {
        if (item.object.get() == object)
            return &item;
    }
    return nullptr;
}

} // namespace virelle
