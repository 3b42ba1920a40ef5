/*
 * Tells a tap from a hold with one timer, which first waits 250 ms and is then replaced by a
 * repeating one. `m_isHeld` records that the wait ran out, and `perform` picks the signal by it.
 * `m_pair` is the first half of a face's name, completed by "Normal" or "Active".
 */
#include "ui/button/ExpandableButton.h"

#include "engine/Runtime.h"

namespace virelle {

namespace {

constexpr Milliseconds holdDelay = 250ms;
constexpr Milliseconds repeatInterval = 150ms;
constexpr double doubleZoomScale = 1.5;

} // namespace

ExpandableButton::ExpandableButton(const Options& options) {
    addDisplayStates({{"zoomInNormal", options.zoomInNormal},
                      {"zoomInActive", options.zoomInActive},
                      {"zoomOutNormal", options.zoomOutNormal},
                      {"zoomOutActive", options.zoomOutActive}});
    setDisplayState("zoomInNormal");
}

void ExpandableButton::setZoomState(Zoom zoom) {
    // Kept from the first call, so that zooms do not pile up: from a scale of 1, DoubleZoom twice
    // gives 1.5, not 2.25.
    m_originScale = m_originScale.value_or(xScale);
    m_pair = zoom == Zoom::ZoomOut ? "zoomOut" : "zoomIn";
    setDisplayState(m_pair + "Normal");
    setScale(*m_originScale * (zoom == Zoom::DoubleZoom ? doubleZoomScale : 1));
}

void ExpandableButton::setEnabled(bool isEnabled) {
    m_isEnabled = isEnabled;
    isVisible = isEnabled;
    if (!isEnabled)
        m_holdTimer.cancel();
}

void ExpandableButton::onTouchIn(const TouchEvent&) {
    if (!m_isEnabled)
        return;
    setDisplayState(m_pair + "Active");
    // A hold that slid off the button never reached `perform`, so its flag may still be set.
    m_isHeld = false;
    m_holdTimer.cancel();
    m_holdTimer = timers().after(holdDelay, *this, [this] { beginHold(); });
}

void ExpandableButton::onTouchOut(const TouchEvent&) {
    setDisplayState(m_pair + "Normal");
    m_holdTimer.cancel();
}

bool ExpandableButton::perform(const TouchEvent&) {
    if (m_isEnabled)
        (std::exchange(m_isHeld, false) ? releaseHold : performAction).emit();
    return false;
}

void ExpandableButton::beginHold() {
    m_isHeld = true;
    // Shares the member with the first wait, so one cancel stops either stage. It is set before
    // the emit, so a listener that disables the button stops it too.
    m_holdTimer = timers().every(repeatInterval, *this, [this] { holding.emit(); });
    onBeginHold.emit();
}

} // namespace virelle
