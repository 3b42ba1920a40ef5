/*
 * Holds an on/off state and shows it as one of three named faces. A press flips the state and then
 * signals it, while setState changes it silently.
 */
#include "ui/button/ToggleButton.h"

#include "core/Device.h"

namespace virelle {

ToggleButton::ToggleButton(const Options& options) : Button(options.touchDelay) {
    addDisplayStates({{"inactive", options.inactive},
                      {"active", options.active},
                      {"disabled", options.disabled}});
    if (!options.text.empty()) {
        m_text = &add<Text>(
            {.text = options.text, .fontSize = options.fontSize.value_or(32 * deviceScale)});
    }
    if (options.label)
        options.label.centreOn(*this);
    setState(false);
}

void ToggleButton::setState(bool isActive) {
    m_isActive = isActive;
    setDisplayState(isActive ? "active" : "inactive");
}

// The on/off state survives being disabled, so enabling brings back the face that fits it.
void ToggleButton::setEnabled(bool enabled) {
    isEnabled = enabled;
    if (enabled)
        setState(m_isActive);
    else
        setDisplayState("disabled");
}

bool ToggleButton::perform(const TouchEvent&) {
    if (!isEnabled)
        return false;
    setState(!m_isActive);
    // Emitted last, so a listener reads the new state and may overrule it with setState, as
    // RadioGroup does.
    toggle.emit(m_isActive);
    return true;
}

} // namespace virelle
