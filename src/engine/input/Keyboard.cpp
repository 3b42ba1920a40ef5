/*
 * Passes the typing focus on: the old field hears keyboardLost() before the new one is set, and a
 * field that claims again hears nothing.
 */
#include "engine/input/Keyboard.h"

namespace virelle {

void Keyboard::setFocus(const Owner& owner, TextInput& input) {
    if (focus() != &input)
        clearFocus();
    m_focus = &input;
    m_owner = owner.lifeline();
}

void Keyboard::clearFocus() {
    TextInput* previous = focus();
    m_owner = {};
    if (previous)
        previous->keyboardLost();
}

} // namespace virelle
