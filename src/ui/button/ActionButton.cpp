/*
 * Swaps the face as a finger comes and goes, and emits the action straight from `perform`. The
 * base class decides when a press, a slide off or a release counts.
 */
#include "ui/button/ActionButton.h"

namespace virelle {

ActionButton::ActionButton(const Options& options) : Button(options.touchDelay) {
    addDisplayStates(
        {{"normal", options.normal}, {"active", options.active}, {"disabled", options.disabled}});
    setDisplayState("normal");
    if (!options.text.empty()) {
        m_text = &add<Text>({.text = options.text,
                             .font = options.font,
                             .fontSize = options.fontSize,
                             .color = options.textColor});
    }
    if (options.label)
        m_label = &options.label.centreOn(*this);
}

void ActionButton::setEnabled(bool isEnabled) {
    m_isEnabled = isEnabled;
    // Without a "disabled" face this falls back to "normal", so the button looks enabled while it
    // refuses to act.
    setDisplayState(!isEnabled && hasDisplayState("disabled") ? "disabled" : "normal");
}

void ActionButton::onTouchIn(const TouchEvent&) {
    if (m_isEnabled)
        setDisplayState("active");
    else
        runIfSet(disabledSound);
}

void ActionButton::onTouchOut(const TouchEvent&) {
    if (m_isEnabled)
        setDisplayState("normal");
}

bool ActionButton::perform(const TouchEvent& event) {
    if (!m_isEnabled)
        return false;
    performAction.emit(event.position());
    // Cleared after the emit, so that a listener of `performAction` can still read the old value.
    inTutorial = false;
    return true;
}

} // namespace virelle
