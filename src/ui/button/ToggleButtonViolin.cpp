/*
 * Makes a set of toggles exclusive without a group object: the pressed one walks chordToggles and
 * switches off the rest before flipping itself.
 */
#include "ui/button/ToggleButtonViolin.h"

namespace virelle {

namespace {

constexpr int lastLargeId = 4;

} // namespace

ToggleButtonViolin::ToggleButtonViolin(int id, const Options& options)
    : ToggleButton(options), m_isLarge(id <= lastLargeId) {}

bool ToggleButtonViolin::onPress(const TouchEvent&) {
    if (!isEnabled)
        return true;
    // The others go off without a signal, so listeners hear just the pressed toggle. Pressing one
    // that is on leaves the whole set off.
    for (const auto& other : chordToggles) {
        if (other && !other.refersTo(*this) && other->getState())
            other->showChord(false);
    }
    showChord(!getState());
    toggle.emit(getState());
    return true;
}

void ToggleButtonViolin::showChord(bool isActive) {
    setState(isActive);
    if (m_isLarge && text())
        text()->color = isActive ? Color::black() : Color::white();
}

} // namespace virelle
