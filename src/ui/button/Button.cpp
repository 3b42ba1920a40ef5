/*
 * Turns touches into `onTouchIn`, `onTouchOut` and `perform`, with focus as the mark of a press in
 * progress. Leaving the button gives up focus, so a later release there does nothing.
 */
#include "ui/button/Button.h"

#include "engine/Runtime.h"

#include <cmath>

namespace virelle {

namespace {

constexpr double dragCancelDistance = 20;

bool hasStrayed(const TouchEvent& event) {
    const Point moved = event.position() - event.start();
    // Each axis is judged alone: a move of (15, 15) keeps the press, and one of (21, 0) cancels
    // it.
    return std::abs(moved.x) > dragCancelDistance || std::abs(moved.y) > dragCancelDistance;
}

} // namespace

Button::Button(Milliseconds touchDelay) : touchDelay(touchDelay) {}

bool Button::onPress(const TouchEvent& event) {
    if (m_rest.isPending())
        return false;
    onTouchIn(event);
    gainFocus(event);
    if (touchEventListener)
        touchEventListener(event);
    return true;
}

bool Button::onDrag(const TouchEvent& event) {
    if (!isFocused())
        return false;
    if (touchEventListener) {
        if (hasStrayed(event)) {
            disregardFocus();
            onTouchOut(event);
        }
        return true;
    }
    if (!isWithinBounds(*this, event.position())) {
        releaseFocus();
        onTouchOut(event);
    }
    return false;
}

bool Button::onRelease(const TouchEvent& event) {
    if (!isFocused())
        return false;
    const bool acts = !event.skipPerfrom && isWithinBounds(*this, event.position());
    releaseFocus();
    onTouchOut(event);
    // `onTouchOut` can run listeners that remove the button, so this is asked before the members
    // are used again.
    if (!acts || !isAlive())
        return false;
    // The timer does nothing when it fires; `onPress` only asks whether it is pending. It starts
    // before `perform`, whatever that answers.
    if (touchDelay > 0ms)
        m_rest = timers().after(touchDelay, *this, [] {});
    return perform(event);
}

} // namespace virelle
