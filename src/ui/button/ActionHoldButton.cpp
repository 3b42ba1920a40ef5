/*
 * Uses focus as the record of being down: `onPress` takes it and `letGo` gives it up, each with
 * its own signal. A drag calls one or the other as the finger crosses the edge.
 */
#include "ui/button/ActionHoldButton.h"

#include "engine/Runtime.h"

namespace virelle {

ActionHoldButton::ActionHoldButton(const Options& options) {
    addDisplayStates(
        {{"normal", options.normal}, {"active", options.active}, {"disabled", options.disabled}});
    setDisplayState("normal");
}

bool ActionHoldButton::onPress(const TouchEvent& event) {
    gainFocus(event.id);
    setDisplayState("active");
    // Starts afresh at each slide back in: down at 0 ms, off at 300, on again at 500 and released
    // at 900 reports 400 ms.
    m_pressTime = now();
    held.emit();
    return true;
}

bool ActionHoldButton::onDrag(const TouchEvent& event) {
    const bool isInside = isWithinBounds(*this, event.position());
    if (isInside && !isFocused())
        return onPress(event);
    if (!isInside && isFocused())
        letGo();
    return false;
}

bool ActionHoldButton::onRelease(const TouchEvent& event) {
    if (!isFocused())
        return false;
    // Comes before the checks, so `released` is emitted even when no action follows.
    letGo();
    if (event.skipPerfrom || !isWithinBounds(*this, event.position()))
        return false;
    performAction.emit(now() - m_pressTime);
    return true;
}

void ActionHoldButton::letGo() {
    releaseFocus();
    setDisplayState("normal");
    released.emit();
}

} // namespace virelle
