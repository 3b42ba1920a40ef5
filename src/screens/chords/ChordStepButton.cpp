/*
 * Swells the arrow while it is touched and turns each perform() into one performAction signal.
 */
#include "screens/chords/ChordStepButton.h"

namespace virelle {

namespace {

constexpr double pressedScale = 1.1;

} // namespace

ChordStepButton::ChordStepButton(const std::string& sprite, double width)
    : Button(0ms), m_face(add<Group>()) {
    m_face.add<Sprite>({.name = sprite, .width = width});
}

// A drag drops the pressed look before the base class handles it, and the result is true whatever
// the base returns.
bool ChordStepButton::onDrag(const TouchEvent& event) {
    onTouchOut(event);
    Button::onDrag(event);
    return true;
}

void ChordStepButton::onTouchIn(const TouchEvent&) {
    m_face.setScale(pressedScale);
}

void ChordStepButton::onTouchOut(const TouchEvent&) {
    m_face.setScale(1);
}

bool ChordStepButton::perform(const TouchEvent&) {
    performAction.emit();
    return true;
}

} // namespace virelle
