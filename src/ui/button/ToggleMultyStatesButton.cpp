/*
 * Cycles through the names in m_stateNames, with m_currentIndex marking the present one. Disabling
 * swaps the face but keeps the index, so enabling returns to the same state.
 */
#include "ui/button/ToggleMultyStatesButton.h"

#include <algorithm>

namespace virelle {

ToggleMultyStatesButton::ToggleMultyStatesButton(const Options& options) {
    addDisplayStates(options.active);
    addDisplayStates({{"disabled", options.disabled}});
    // "disabled" is left out of the cycle, so a press never leads to it. The list must not be
    // empty, or setStateByIndex(0) throws.
    for (const auto& state : options.active)
        m_stateNames.push_back(state.name);
    setStateByIndex(0);
}

void ToggleMultyStatesButton::setState(const std::string& name) {
    setDisplayState(name);
    const auto found = std::ranges::find(m_stateNames, name);
    // A name outside the cycle leaves the index where it was.
    if (found != m_stateNames.end())
        m_currentIndex = found - m_stateNames.begin();
}

void ToggleMultyStatesButton::setStateByIndex(std::size_t index) {
    if (index >= m_stateNames.size())
        throw std::out_of_range("Wrong toggle multy states index:" + std::to_string(index));
    m_currentIndex = index;
    setDisplayState(getState());
}

void ToggleMultyStatesButton::setEnabled(bool isEnabled) {
    m_isEnabled = isEnabled;
    setDisplayState(isEnabled ? getState() : "disabled");
}

bool ToggleMultyStatesButton::perform(const TouchEvent&) {
    if (!m_isEnabled)
        return false;
    // With three states, index 2 wraps round to 0.
    setStateByIndex((m_currentIndex + 1) % m_stateNames.size());
    toggle.emit(getState());
    return true;
}

} // namespace virelle
