/*
 * Scrolls the list with a finger and lets it glide on after a release. A press stops all movement
 * and gives the input plane the focus, without which later phases are turned down. Drags set the
 * scroll from where the press began, while a frame listener measures the finger's speed in m_vy.
 * The release hands that speed to a second frame listener, which lets it decay; at or beyond an
 * end the list snaps back instead. Scroll is 0 at one end and -getMaxScroll() at the other.
 */
#include "ui/list/ListView.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/input/Touches.h"
#include "sound/SoundManager.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

/// In design units a ms.
constexpr double speedLimit = 7;
constexpr double stopSpeed = 0.1;
constexpr Milliseconds snapTime = 200ms;
/// The friction is given for this long.
constexpr double frictionSpan = 16;

int signOf(double value) {
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

} // namespace

ListView::ListView(const Options& options) : ScrollList(options) {
    inputPlane().touch.connect(*this,
                               [this](const TouchEvent& event) { return onPlaneTouch(event); });
}

void ListView::setSound(SoundManager& soundManager, Sounds sounds) {
    m_soundManager = &soundManager;
    m_sounds = std::move(sounds);
}

void ListView::cleanUp() {
    m_measuring.disconnect();
    removeExtraMove();
    cancelSnaps();
}

bool ListView::onPlaneTouch(const TouchEvent& event) {
    if (event.phase == TouchPhase::Began)
        return handlePress(event);
    if (!holdsTouch(event))
        return false;
    return event.isRelease() ? handleRelease(event) : handleDrag(event);
}

bool ListView::holdsTouch(const TouchEvent& event) const {
    return touches().focusOf(event.id) == &inputPlane();
}

bool ListView::handlePress(const TouchEvent& event) {
    play(m_sounds.pressSound);
    m_vy = 0;
    m_measuring.disconnect();
    // Glide and snaps have to stop before startScroll is read below, or they would move the list
    // away from the position the drag counts from.
    removeExtraMove();
    cancelSnaps();
    tracker().setPosition(contentToLocal(event.position()));
    pressRow(event);
    touches().setFocus(event.id, inputPlane());
    startDragY = event.y;
    startScroll = getScroll();
    m_isDragging = false;
    return true;
}

bool ListView::handleDrag(const TouchEvent& event) {
    tracker().setPosition(contentToLocal(event.position()));
    const double distance = event.y - startDragY;
    // Holds only for the first drag after a press. The measurement starts from this point, so the
    // way up to it doesn't count as speed.
    if (!std::exchange(m_isDragging, true)) {
        m_prevTime = now();
        m_prevY = tracker().y;
        m_measuring =
            runtime().enterFrame.connect(*this, [this](const FrameEvent&) { trackVelocity(); });
    }
    m_scrollDirection = signOf(distance);
    // Counts from the press, not from the last event: with a start of -300, a finger 40 higher
    // gives -340.
    setScroll(startScroll + distance, noDeltaScroll());
    if (dragRow(event, distance, inputPlane()))
        touches().setFocus(event.id, inputPlane());
    return holdsTouch(event);
}

// Runs once a frame, also while the finger rests; m_vy then falls to 0 and a release starts no
// glide. A move of 30 units in 16 ms gives 1.875.
void ListView::trackVelocity() {
    const Milliseconds time = now();
    // Two samples in one millisecond count as a millisecond apart, never as infinitely fast.
    const double elapsed = std::max<double>(1, static_cast<double>((time - m_prevTime).count()));
    const double limit = speedLimit * device().deviceScale;
    m_vy = std::clamp((tracker().y - m_prevY) / elapsed, -limit, limit);
    m_prevTime = time;
    m_prevY = tracker().y;
}

bool ListView::handleRelease(const TouchEvent& event) {
    play(m_sounds.releaseSound);
    touches().releaseFocus(event.id);
    released.emit();
    m_measuring.disconnect();
    releaseRow(event);
    const double scroll = getScroll();
    if (scroll < 0 && scroll > -getMaxScroll()) {
        if (m_vy != 0)
            startExtraMove();
    } else {
        snapBack(snapTime);
    }
    return true;
}

void ListView::startExtraMove() {
    // Without this the first step would count the time since an earlier glide.
    m_glideTime = now();
    m_glide = runtime().enterFrame.connect(*this, [this](const FrameEvent&) { extraMove(); });
}

void ListView::removeExtraMove() {
    m_glide.disconnect();
}

void ListView::extraMove() {
    if (std::abs(m_vy) < stopSpeed) {
        m_vy = 0;
        m_scrollDirection.reset();
        removeExtraMove();
        return;
    }
    const double scroll = getScroll();
    if (scroll >= 0 || scroll <= -getMaxScroll()) {
        // With the speed at 0, the rest of this call sets the same scroll once more and clears the
        // direction.
        m_vy = 0;
        m_scrollDirection.reset();
        removeExtraMove();
    }
    const Milliseconds time = now();
    const auto elapsed = (time - std::exchange(m_glideTime, time)).count();
    // A decay per 16 ms, whatever the frame rate.
    m_vy *= std::pow(friction, static_cast<double>(elapsed) / frictionSpan);
    // With a friction of 0.95, a speed of 2 is 1.805 after 32 ms, and the step is 57.76.
    const double step = static_cast<double>(elapsed) * m_vy;
    setScroll(scroll + step, noDeltaScroll());
    if (step != 0)
        m_scrollDirection = signOf(step);
    else
        m_scrollDirection.reset();
}

void ListView::play(const std::string& sound) const {
    if (m_soundManager && !sound.empty())
        m_soundManager->playSound(sound);
}

} // namespace virelle
