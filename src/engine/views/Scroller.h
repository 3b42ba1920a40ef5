#pragma once

#include "engine/display/Container.h"
#include "engine/time/Transitions.h"
#include "engine/views/KineticScroll.h"
#include "engine/views/TouchRelay.h"

namespace virelle {

enum class ScrollDirection { Vertical, Horizontal };

struct ScrollOptions {
    /// At 0 the scroll is done, and `onComplete` has run, when the call returns.
    Milliseconds time{0};
    Easing easing = Easing::OutQuad;
    /// Lets the content come to rest beyond its ends.
    bool ignoreLimits = false;
    Action onComplete;
};

/// What scroll views and table views share: a clipped window on longer content that is moved by a
/// finger, by the wheel or by the program. Like any container, its x and y are those of its centre.
///
/// Objects in the content get touches as usual until the finger starts to scroll, when they are
/// made to let go. A touch that scrolls, or that stops a glide, is no tap.
class Scroller : public Container {
public:
    /// Every event of a touch on the view, before the view acts on it: a host that has gestures of
    /// its own locks the view from here. The view's `touch` is never reached.
    Signal<const TouchEvent&> touched;
    /// The content has moved, for whatever reason.
    Signal<> scrolled;

    /// Where the content starts in the view: 0 at first, negative when scrolled on.
    double contentPosition() const { return m_motion.position(); }
    /// Replaces a scroll under way, which then never completes. The user cannot interrupt it.
    void scrollTo(double position, ScrollOptions options = {});
    /// A locked view is still touched and tapped, but only the program scrolls it.
    void setIsLocked(bool isLocked) { m_isLocked = isLocked; }
    bool isLocked() const { return m_isLocked; }
    /// Makes whatever is under the finger let go without acting, and the touch no tap.
    void cancelPress();

protected:
    Scroller(const Bounds& frame, ScrollDirection direction, bool isBounceEnabled);

    /// Its origin is the view's top-left corner while nothing is scrolled.
    Group& content() const { return m_content; }
    void setBackground(Color color);
    double clampedPosition(double position);

    virtual double contentLength() const = 0;
    virtual void contentMoved() {}
    /// The events of a touch that nothing in the content claimed, until it starts to scroll.
    virtual void pressChanged(const TouchEvent&) {}
    virtual void pressCancelled() {}

private:
    struct Finger {
        TouchId id = 0;
        /// Along the axis of scrolling, in the view's space.
        double start = 0;
        double last = 0;
        Milliseconds lastTime{0};
        bool isPressing = false;
        bool isDragging = false;
        bool hasStoppedMotion = false;
    };

    bool onTouch(const TouchEvent& event);
    bool follows(const TouchEvent& event) const;
    void begin(const TouchEvent& event);
    void move(const TouchEvent& event);
    void release(const TouchEvent& event);
    void passOn(const TouchEvent& event);
    void startDragIfDue(double place);
    bool onWheel(const WheelEvent& event);

    bool canUserScroll() const { return !m_isLocked && !m_animation.isRunning(); }
    double along(Point point) const;
    void startMotion();
    void jumpTo(double position);
    void placeContent();

    ScrollDirection m_direction;
    Group& m_content;
    /// Lies over the content, to see each touch first.
    DisplayObject& m_cover;
    KineticScroll m_motion;
    TouchRelay m_relay;
    std::optional<Finger> m_finger;
    Connection m_frames;
    Transition m_animation;
    bool m_isLocked = false;
    bool m_swallowsTap = false;
};

} // namespace virelle
