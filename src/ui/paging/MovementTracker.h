#pragma once

#include "engine/display/Group.h"
#include "engine/display/Rectangle.h"

namespace virelle {

/// An invisible touch area that turns a finger's movement into events, for a host that drives
/// its own sideways motion, a carousel say, without handling touches itself. Each touch reports
/// its press, every move with its sideways step and distance, and its release with the finger's
/// sideways speed.
///
///     auto& tracker = view.add<MovementTracker>({.width = 600 * dp, .height = 200 * dp});
///     tracker.onMove.connect(*this, [this](double delta, double) { strip.x += delta; });
class MovementTracker : public Group {
public:
    struct Options {
        /// The screen's size when absent.
        std::optional<double> width;
        std::optional<double> height;
        /// Shows the area in red, and the finger.
        bool debug = false;
    };

    MovementTracker();
    explicit MovementTracker(const Options& options);

    /// Where the finger is, in the tracker's space.
    Signal<Point> onPress;
    Signal<Point> onDrag;
    /// Right after each drag: the sideways step since the last event, and the distance from the
    /// press.
    Signal<double, double> onMove;
    /// With the sideways speed, in content units a ms.
    Signal<Point, double> onRelease;

    /// While set, touches pass through untouched.
    bool disabled = false;

    /// Ends the speed measurement.
    void stop();
    double vx() const { return m_vx; }

private:
    bool onTouchReceive(const TouchEvent& event);
    void trackVelocity();

    Rectangle& m_tracker;
    Rectangle& m_receiver;
    Connection m_measuring;
    std::optional<TouchId> m_touch;
    double m_vx = 0;
    Point m_current;
    Point m_trackerStart;
    Milliseconds m_trackerTime{0};
    std::optional<double> m_trackerX;
};

} // namespace virelle
