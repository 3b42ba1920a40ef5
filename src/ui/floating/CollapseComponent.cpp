/*
 * Keeps two positions for each item, folded and fanned out, and moves all items between them at a
 * tap. Both positions are worked out once, when the item is added, so a later change of its size
 * does not alter them. A flag blocks further taps until the last item's move has ended.
 */
#include "ui/floating/CollapseComponent.h"

#include "core/Device.h"
#include "engine/Runtime.h"

namespace virelle {

namespace {

constexpr double defaultDelta = 10;
constexpr Milliseconds moveTime = 150ms;

// Y grows downwards, so Up is negative. One part of the step is zero, which keeps the items in a
// single row or column.
Point unitStep(CollapseComponent::Direction direction) {
    switch (direction) {
    case CollapseComponent::Direction::Up:
        return {0, -1};
    case CollapseComponent::Direction::Down:
        return {0, 1};
    case CollapseComponent::Direction::Left:
        return {-1, 0};
    case CollapseComponent::Direction::Right:
        break;
    }
    return {1, 0};
}

} // namespace

CollapseComponent::CollapseComponent(const Options& options)
    : m_step(unitStep(options.direction)),
      m_gap(options.gap), m_delta{
                              options.deltaCollapseX.value_or(defaultDelta * device().deviceScale),
                              options.deltaCollapseY.value_or(defaultDelta *
                                                              device().deviceScale)} {}

DisplayObject& CollapseComponent::addItem(const Visual& item) {
    DisplayObject& object = item.addTo(*this);
    object.toBack();
    // The count before this item joins, so the first stays at the origin in both modes.
    const auto place = static_cast<double>(m_items.size());
    const Bounds bounds = object.boundsInParent();
    // The size along the direction of the fan. With gap 10, item width 50 and a delta of 10 to the
    // right, the third item stands at 2 * 10 = 20 folded and at 2 * 60 = 120 fanned out. The
    // item's own length is used for all the places before it, so spacing is even when the items
    // are of equal size.
    const double length = m_step.y == 0 ? bounds.width() : bounds.height();
    const Item added{
        .object = object,
        .collapsed = {place * m_step.x * m_delta.x, place * m_step.y * m_delta.y},
        .expanded = {place * m_step.x * (m_gap + length), place * m_step.y * (m_gap + length)}};
    object.setPosition(added.collapsed);
    m_items.push_back(added);
    return object;
}

bool CollapseComponent::perform(const TouchEvent&) {
    performAction();
    return true;
}

void CollapseComponent::performAction() {
    if (m_isMoving)
        return;
    m_mode = 1 - m_mode;
    // With no items there is no move whose end could clear the flag, so it must not be set.
    m_isMoving = !m_items.empty();
    for (std::size_t index = 0; index < m_items.size(); ++index) {
        const Item& item = m_items[index];
        if (!item.object)
            continue;
        const Point target = m_mode == 1 ? item.expanded : item.collapsed;
        // All moves start together and take equally long, so the end of the last one stands for
        // them all.
        const bool isLast = index + 1 == m_items.size();
        transitions().to(*item.object, {.x = target.x,
                                        .y = target.y,
                                        .time = moveTime,
                                        .easing = Easing::InQuad,
                                        .onComplete = [this, isLast] {
                                            if (isLast)
                                                m_isMoving = false;
                                        }});
    }
}

} // namespace virelle
