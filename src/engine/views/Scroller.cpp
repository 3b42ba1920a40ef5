/*
 * Sends each touch on the view to one of three places: the objects in the content, the subclass's
 * press hooks, or the drag. An invisible cover over the content receives the touches, and the
 * finger's record says which way they go until its release. The position lives in `m_motion`, and
 * the content is moved to it by `placeContent()`, whether a finger, a frame of gliding or a timed
 * scroll changed it. A glide and a timed scroll never run together: starting the latter
 * disconnects the former, and while it runs the user cannot scroll.
 */
#include "engine/views/Scroller.h"

#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/input/Touches.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

/// A finger that lands on content faster than this, in units a millisecond, only means to stop it.
constexpr double catchingSpeed = 0.15;

} // namespace

Scroller::Scroller(const Bounds& frame, ScrollDirection direction, bool isBounceEnabled)
    : Container({.x = frame.center().x,
                 .y = frame.center().y,
                 .width = frame.width(),
                 .height = frame.height()}),
      m_direction(direction), m_content(add<Group>()),
      m_cover(add<Rectangle>({.width = frame.width(), .height = frame.height()})),
      m_motion(isBounceEnabled) {
    // The view's origin is its centre, so in a view of 480 by 300 the content starts at (-240,
    // -150).
    m_content.setPosition({-frame.width() / 2, -frame.height() / 2});
    m_cover.isVisible = false;
    m_cover.isHitTestable = true;
    m_cover.touch.connect(*this, [this](const TouchEvent& event) { return onTouch(event); });
    m_cover.tap.connect(*this, [this](const TapEvent&) { return m_swallowsTap; });
    wheel.connect(*this, [this](const WheelEvent& event) { return onWheel(event); });
}

void Scroller::scrollTo(double position, ScrollOptions options) {
    const double target = options.ignoreLimits ? position : clampedPosition(position);
    m_animation.cancel();
    m_frames.disconnect();
    // The content is in place before `onComplete` runs, so the callback finds the final position.
    if (options.time <= 0ms) {
        jumpTo(target);
        runIfSet(options.onComplete);
        return;
    }
    m_animation = transitions().animate(*this, {.from = contentPosition(),
                                                .to = target,
                                                .time = options.time,
                                                .easing = options.easing,
                                                .onStep = [this](double step) { jumpTo(step); },
                                                .onComplete = std::move(options.onComplete)});
}

void Scroller::cancelPress() {
    if (!m_finger)
        return;
    m_swallowsTap = true;
    m_relay.cancel();
    // The finger is looked up again because letting go may run handlers that end the touch.
    // Clearing `isPressing` here makes `pressCancelled()` run once for a press.
    if (m_finger && std::exchange(m_finger->isPressing, false))
        pressCancelled();
}

void Scroller::setBackground(Color color) {
    add<Rectangle>({.width = width(), .height = height(), .color = color}).toBack();
}

// Measures the content anew, which is how the range learns of added or removed content. A length
// of 800 in a view of 300 gives a range of 500, so -700 becomes -500 and 40 becomes 0; content
// shorter than the view stays at 0.
double Scroller::clampedPosition(double position) {
    m_motion.setRange(contentLength() - along({width(), height()}));
    return m_motion.clamped(position);
}

bool Scroller::onTouch(const TouchEvent& event) {
    // A second finger's start is claimed but otherwise ignored, so it cannot disturb the first
    // one's drag.
    if (!follows(event))
        return event.phase == TouchPhase::Began;

    // A former finger whose end never arrived may still hold a press, which must go before
    // `begin()` replaces its record.
    if (event.phase == TouchPhase::Began)
        cancelPress();
    touched.emit(event);
    if (event.phase == TouchPhase::Began)
        begin(event);
    else if (event.phase == TouchPhase::Moved)
        move(event);
    else
        release(event);

    // A button in the content takes and releases the focus as if it were alone.
    if (event.isRelease())
        touches().releaseFocus(m_cover);
    else if (isAlive())
        touches().setFocus(event.id, m_cover);
    return true;
}

bool Scroller::follows(const TouchEvent& event) const {
    const bool isSameFinger = m_finger && m_finger->id == event.id;
    if (event.phase != TouchPhase::Began)
        return isSameFinger;
    // The end of a touch that somebody else took over never arrives here.
    return !m_finger || isSameFinger || touches().focusOf(m_finger->id) != &m_cover;
}

void Scroller::begin(const TouchEvent& event) {
    const Point local = contentToLocal(event.position());
    const bool isMoving = m_frames.isConnected();
    m_finger = {.id = event.id,
                .start = along(local),
                .last = along(local),
                .lastTime = event.time,
                .hasStoppedMotion = isMoving};
    // Read before `jumpTo()` below sets the velocity to 0. At 0.2 units a millisecond the touch
    // only stops the glide; at 0.1 it stops it and still reaches the content.
    m_swallowsTap = isMoving && std::abs(m_motion.velocity()) > catchingSpeed;
    m_frames.disconnect();
    m_motion.jumpTo(contentPosition());
    if (m_swallowsTap)
        return;

    std::vector<Handle<DisplayObject>> hits;
    m_content.collectHits(local, hits);
    // A handler in the content may claim the touch or remove this view; in both cases there is no
    // press to report.
    if (m_relay.begin(event, hits) || !isAlive())
        return;
    m_finger->isPressing = true;
    pressChanged(event);
}

void Scroller::move(const TouchEvent& event) {
    const double place = along(contentToLocal(event.position()));
    if (!m_finger->isDragging && canUserScroll())
        startDragIfDue(place);

    if (m_finger->isDragging && canUserScroll()) {
        m_motion.dragBy(place - m_finger->last, event.time);
        placeContent();
    }
    // Kept up to date even while scrolling is barred, so that a drag which resumes does not leap
    // by the way made meanwhile.
    m_finger->last = place;
    m_finger->lastTime = event.time;
    passOn(event);
}

// With a slop of 10, a start at 100, a last place of 104 and a new one of 115, `last` becomes 110
// and the content moves by 5, not 11.
void Scroller::startDragIfDue(double place) {
    const double slop = touches().tapSlop();
    const double travel = place - m_finger->start;
    if (std::abs(travel) <= slop)
        return;
    // The way up to the slop is not made up for, so that the content starts without a jump.
    if (std::abs(m_finger->last - m_finger->start) <= slop)
        m_finger->last = m_finger->start + std::copysign(slop, travel);
    m_finger->isDragging = true;
    cancelPress();
    // Content caught while springing back is dragged from where it is. Otherwise the drag starts
    // within the ends, measured afresh.
    m_motion.jumpTo(m_finger->hasStoppedMotion ? contentPosition()
                                               : clampedPosition(contentPosition()));
    // `lastTime` is still that of the event before this one, so the first stretch of the drag
    // counts for the speed.
    m_motion.beginDrag(m_finger->lastTime);
}

void Scroller::release(const TouchEvent& event) {
    // Must come before the copy below: it clears `isPressing`, so a cancelled touch ends in
    // `pressCancelled()` and not in `pressChanged()` as well.
    if (event.phase == TouchPhase::Cancelled)
        cancelPress();
    const Finger finger = *std::exchange(m_finger, std::nullopt);
    if (finger.isDragging && event.phase == TouchPhase::Ended && canUserScroll())
        m_motion.endDrag(event.time);
    // A finger that merely stopped a motion may have left the content beyond an end, so the spring
    // has to run again.
    if ((finger.isDragging || finger.hasStoppedMotion) && !m_animation.isRunning())
        startMotion();

    m_relay.forward(event);
    if (finger.isPressing && isAlive())
        pressChanged(event);
}

void Scroller::passOn(const TouchEvent& event) {
    m_relay.forward(event);
    if (m_finger && m_finger->isPressing && isAlive())
        pressChanged(event);
}

bool Scroller::onWheel(const WheelEvent& event) {
    if (!canUserScroll() || m_finger)
        return false;
    // Most mice have only the upright wheel, so it serves a horizontal view as well.
    const bool isVertical = m_direction == ScrollDirection::Vertical;
    // Without a time this jumps and stays within the ends: from -490 in a range of 500, a delta of
    // -30 leads to -500.
    scrollTo(contentPosition() + event.delta.y + (isVertical ? 0 : event.delta.x));
    return true;
}

double Scroller::along(Point point) const {
    return m_direction == ScrollDirection::Vertical ? point.y : point.x;
}

void Scroller::startMotion() {
    m_frames.disconnect();
    m_frames = runtime().enterFrame.connect(*this, [this](const FrameEvent& frame) {
        if (!m_motion.step(frame.delta))
            m_frames.disconnect();
        // Also needed after the last step, which has just put the position exactly on its resting
        // place.
        placeContent();
    });
}

void Scroller::jumpTo(double position) {
    m_motion.jumpTo(position);
    placeContent();
}

void Scroller::placeContent() {
    if (m_direction == ScrollDirection::Vertical)
        m_content.y = contentPosition() - height() / 2;
    else
        m_content.x = contentPosition() - width() / 2;
    // Runs before the signal, so that listeners find the subclass already adapted to the new
    // position.
    contentMoved();
    scrolled.emit();
}

} // namespace virelle
