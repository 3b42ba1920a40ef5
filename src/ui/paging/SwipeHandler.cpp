/*
 * Sorts the events of one touch into a horizontal or a vertical swipe and reports it through the
 * option callbacks. While the direction is undecided both axes of the target are switched off; the
 * first distance past the threshold fixes the direction until the release. Later moves report
 * their distance and from time to time take a velocity sample. The release adds the last sample to
 * the speed since then to tell a fling from a cancelled swipe, and the state is cleared only after
 * that, because the release still reads it.
 */
#include "ui/paging/SwipeHandler.h"

#include "core/Device.h"

#include <cmath>

namespace virelle {

namespace {

constexpr double lockDistance = 20;
constexpr Milliseconds samplingInterval = 50ms;
constexpr double flingThreshold = 1.5;

// Calling an empty std::function throws, so options left unset are skipped here.
template <typename Function, typename... Args>
void callIfSet(const Function& function, Args... args) {
    if (function)
        function(args...);
}

} // namespace

SwipeHandler::SwipeHandler(Options options) : m_options(std::move(options)) {}

bool SwipeHandler::touch(const TouchEvent& event) {
    if (event.isRelease()) {
        onFingerReleased(event);
        reinitialize();
        // A decided swipe leaves one axis switched off, so both come back on for the next touch.
        setTargetIsLocked(false);
    } else if (event.phase == TouchPhase::Moved) {
        if (canSwipe())
            onFingerMoved(event);
    } else if (!std::exchange(m_touchInitialized, true)) {
        // Reached once per touch: the flag stays set until the release, so further events of this
        // kind do not restart it.
        initializeOnBeganTouch(event);
    }
    // The target comes last and so finds the axis switches already set for this event.
    return m_options.executeOriginalTouchHandler && m_options.executeOriginalTouchHandler(event);
}

void SwipeHandler::initializeOnBeganTouch(const TouchEvent& event) {
    m_direction = Direction::Undecided;
    m_startPoint = event.position();
    m_startTime = event.time;
    // Until a first sample is taken, the release has only its own segment to go by.
    m_previousVelocity = 0;
    runIfSet(m_options.onBeganTouch);
}

Point SwipeHandler::getDeltaDistance(const TouchEvent& event) {
    if (m_touchInitialized)
        return event.position() - event.start();
    // The first move seen becomes the origin, so it yields a distance of zero and the threshold
    // counts from there.
    if (!m_movedStartPoint) {
        m_movedStartPoint = event.position();
        initializeOnBeganTouch(event);
    }
    return event.position() - *m_movedStartPoint;
}

void SwipeHandler::onFingerMoved(const TouchEvent& event) {
    const Point delta = getDeltaDistance(event);
    // Horizontal is tested first and wins when both distances pass: (25, 40) goes sideways unless
    // that axis is disabled. Exactly 20 is still undecided.
    if (m_direction == Direction::Undecided) {
        if (!m_options.isHorizontalSwipeDisabled && std::abs(delta.x) > lockDistance)
            m_direction = Direction::Horizontal;
        else if (!m_options.isVerticalSwipeDisabled && std::abs(delta.y) > lockDistance)
            m_direction = Direction::Vertical;
        else
            return setTargetIsLocked(true);
    }

    if (isHorizontal()) {
        callIfSet(m_options.setHorizontalSwipeEnabled, true);
        callIfSet(m_options.setVerticalSwipeEnabled, false);
        callIfSet(m_options.onHorizontalMoved, delta.x);
    } else {
        callIfSet(m_options.setVerticalSwipeEnabled, true);
        callIfSet(m_options.setHorizontalSwipeEnabled, false);
        callIfSet(m_options.onVerticalMoved, delta.y);
    }
    updateVelocity(event);
}

// Signed distance per millisecond along the decided axis. An undecided direction would be read as
// vertical, so callers settle it first.
double SwipeHandler::segmentVelocity(const TouchEvent& event) const {
    const Point moved = event.position() - m_startPoint;
    return (isHorizontal() ? moved.x : moved.y) / (event.time - m_startTime).count();
}

void SwipeHandler::updateVelocity(const TouchEvent& event) {
    // Short steps add up to one segment: with moves 16 ms apart, those at 16, 32 and 48 ms are
    // passed over and the one at 64 ms is sampled.
    if (event.time - m_startTime <= samplingInterval)
        return;
    m_previousVelocity = segmentVelocity(event);
    m_startPoint = event.position();
    m_startTime = event.time;
}

void SwipeHandler::setTargetIsLocked(bool isLocked) const {
    callIfSet(m_options.setVerticalSwipeEnabled, !isLocked);
    callIfSet(m_options.setHorizontalSwipeEnabled, !isLocked);
}

void SwipeHandler::onFingerReleased(const TouchEvent& event) const {
    if (m_direction == Direction::Undecided)
        return;
    // In the very millisecond of the last sample this is infinite if the finger moved, a fling,
    // and otherwise not a number, which is none.
    const double fling =
        1000 * (segmentVelocity(event) + m_previousVelocity) / device().nativeWidth;
    // With a native width of 1000, a sample of 0.8 and a last segment of 0.8 per millisecond give
    // 1.6, a fling; 0.7 and 0.7 give 1.4, a cancelled swipe.
    const bool isFling = std::abs(fling) > flingThreshold;
    const Point travel = event.position() - event.start();
    if (isHorizontal() && isFling)
        callIfSet(m_options.onHorizontalSwipeEnded, fling, event.xStart, event.x);
    else if (isHorizontal())
        callIfSet(m_options.onHorizontalSwipeCancelled, travel.x);
    else if (isFling)
        callIfSet(m_options.onVerticalSwipeEnded, fling);
    else
        callIfSet(m_options.onVerticalSwipeCancelled, travel.y);
}

void SwipeHandler::reinitialize() {
    // The start point, time and velocity may stay, as the next touch overwrites them before they
    // are read.
    m_touchInitialized = false;
    m_direction = Direction::Undecided;
    m_movedStartPoint.reset();
}

} // namespace virelle
