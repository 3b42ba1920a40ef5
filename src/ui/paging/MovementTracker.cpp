/*
 * Follows one finger over a rectangle and reports its press, moves and release, while a frame
 * listener measures its speed. A press takes the focus and starts the measurement; later events
 * count only while that touch still has the focus. The marker rectangle holds the finger's latest
 * place even when hidden, and the speed is read from it.
 */
#include "ui/paging/MovementTracker.h"

#include "engine/Runtime.h"
#include "engine/input/Touches.h"
#include "ui/layout/Align.h"

#include <algorithm>

namespace virelle {

namespace {

/// Content units a ms.
constexpr double speedLimit = 5;
constexpr double markerSize = 10;
constexpr Color debugRed = Color::rgb(255, 0, 0, 0.5);

} // namespace

MovementTracker::MovementTracker() : MovementTracker(Options{}) {}

MovementTracker::MovementTracker(const Options& options)
    : m_tracker(add<Rectangle>({.width = markerSize, .height = markerSize, .color = debugRed})),
      m_receiver(add<Rectangle>({.width = options.width.value_or(screenBounds().width()),
                                 .height = options.height.value_or(screenBounds().height()),
                                 .color = debugRed})) {
    m_tracker.isVisible = options.debug;
    if (!options.debug)
        m_receiver.alpha = 0;
    m_receiver.isHitTestable = true;
    m_receiver.touch.connect(*this,
                             [this](const TouchEvent& event) { return onTouchReceive(event); });
}

void MovementTracker::stop() {
    // The last speed stays, so a release after this still reports it.
    m_measuring.disconnect();
}

bool MovementTracker::onTouchReceive(const TouchEvent& event) {
    if (disabled)
        return false;
    // The marker moves before any signal goes out, because the distance in onMove and the frame
    // sampling read its position.
    const Point finger = contentToLocal(event.position());
    m_tracker.setPosition(finger);
    const bool holds = m_touch == event.id && touches().focusOf(event.id) == &m_receiver;
    if (event.phase == TouchPhase::Began) {
        touches().setFocus(event.id, m_receiver);
        m_touch = event.id;
        // Each touch measures its own speed from its own start.
        m_vx = 0;
        m_trackerX = m_tracker.x;
        m_trackerTime = now();
        stop();
        // Speed is sampled by frame and not by move event, so a finger that rests before it lifts
        // reports 0.
        m_measuring =
            runtime().enterFrame.connect(*this, [this](const FrameEvent&) { trackVelocity(); });
        m_trackerStart = finger;
        m_current = finger;
        onPress.emit(finger);
    } else if (holds && event.phase == TouchPhase::Moved) {
        const double delta = finger.x - m_current.x;
        m_current = finger;
        onDrag.emit(finger);
        onMove.emit(delta, m_tracker.x - m_trackerStart.x);
    } else if (holds) {
        stop();
        onRelease.emit(finger, m_vx);
        touches().releaseFocus(event.id);
        m_touch.reset();
    }
    return true;
}

void MovementTracker::trackVelocity() {
    const Milliseconds time = now();
    // At least 1 ms, which avoids a division by zero. 40 units in 16 ms give 2.5; 100 units would
    // give 6.25 and are cut to 5.
    const double elapsed = std::max<double>(1, static_cast<double>((time - m_trackerTime).count()));
    if (m_trackerX)
        m_vx = std::clamp((m_tracker.x - *m_trackerX) / elapsed, -speedLimit, speedLimit);
    m_trackerX = m_tracker.x;
    m_trackerTime = time;
}

} // namespace virelle
