#pragma once

#include "engine/base/Callback.h"
#include "engine/input/TouchEvent.h"

#include <optional>

namespace virelle {

/// Stands in front of a touch target, such as a list on a page that can be swiped aside. It decides
/// once for each touch which way the finger goes, and at the release whether that was a fling.
class SwipeHandler {
public:
    using Distance = std::function<void(double)>;
    using Switch = std::function<void(bool)>;

    /// Distances count from the start of the touch. A fling value is positive to the right or
    /// downwards, and about twice the speed in screen widths a second.
    struct Options {
        Action onBeganTouch;
        Distance onHorizontalMoved;
        Distance onVerticalMoved;
        std::function<void(double fling, double startX, double releaseX)> onHorizontalSwipeEnded;
        std::function<void(double fling)> onVerticalSwipeEnded;
        /// A release that is no fling.
        Distance onHorizontalSwipeCancelled;
        Distance onVerticalSwipeCancelled;
        /// The target's own handling, which gets every event afterwards.
        std::function<bool(const TouchEvent&)> executeOriginalTouchHandler;
        Switch setHorizontalSwipeEnabled;
        Switch setVerticalSwipeEnabled;
        bool isHorizontalSwipeDisabled = false;
        bool isVerticalSwipeDisabled = false;
    };

    explicit SwipeHandler(Options options);

    /// Answers what the target's own handling answers.
    bool touch(const TouchEvent& event);

    void enableSwipeWithoutBeganPhase() { m_canSwipeWithoutBeganPhase = true; }
    void disableSwipeWithoutBeganPhase() { m_canSwipeWithoutBeganPhase = false; }
    bool canSwipe() const { return m_canSwipeWithoutBeganPhase || m_touchInitialized; }
    /// Whether the touch under way has been found to go sideways.
    bool isHorizontal() const { return m_direction == Direction::Horizontal; }

private:
    enum class Direction { Undecided, Horizontal, Vertical };

    void initializeOnBeganTouch(const TouchEvent& event);
    Point getDeltaDistance(const TouchEvent& event);
    void onFingerMoved(const TouchEvent& event);
    double segmentVelocity(const TouchEvent& event) const;
    void updateVelocity(const TouchEvent& event);
    void setTargetIsLocked(bool isLocked) const;
    void onFingerReleased(const TouchEvent& event) const;
    void reinitialize();

    Options m_options;
    Direction m_direction = Direction::Undecided;
    bool m_touchInitialized = false;
    bool m_canSwipeWithoutBeganPhase = false;
    /// Where a touch whose beginning was not seen first moved.
    std::optional<Point> m_movedStartPoint;
    /// Where and when the velocity was last sampled.
    Point m_startPoint;
    Milliseconds m_startTime{0};
    double m_previousVelocity = 0;
};

} // namespace virelle
