#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Time.h"
#include "engine/display/Group.h"
#include "engine/graphics/Color.h"

namespace virelle {

/// A ring that fills clockwise from the top, at once or over time. A new fill, or `reset`, ends the
/// one under way, which then never completes.
///
///     ring.fill(0.25);
///     ring.fill(0.8, {.time = 1000ms, .onComplete = [this] { showBoard(); }});
class CircleProgress : public Group {
public:
    struct Options {
        /// Loose images.
        std::string imageFull = "default_circle_progress.png";
        std::string imageEmpty = "default_circle_progress.png";
        Color emptyColor;
        Color fullColor;
        double scale = 1;
        /// In place of `scale`.
        std::optional<double> diameter;
        /// A timed fill starts from the fraction shown last, rather than from 0.
        bool continuous = false;
    };

    struct Pace {
        /// At 0 the fraction shows at once, and `onComplete` does not run.
        Milliseconds time{0};
        Action onComplete;
        /// The share of the ring that each frame adds, whatever the time.
        std::optional<double> step;
    };

    explicit CircleProgress(const Options& options);

    void fill(double fraction);
    void fill(double fraction, Pace pace);
    /// Empties the ring down to the fraction: from full, or on from where an earlier one stopped.
    void fillDown(double fraction, Milliseconds time = 0ms, Action onComplete = {});
    /// Stops, and lets the next fill start from 0.
    void reset();
    void pauseEffect();
    void resumeEffect();

    double shownFraction() const;

private:
    /// A run of `m_percent` up to a target.
    struct Sweep {
        double target = 0;
        double change = 0;
        Pace pace;
        /// `m_percent` is the part that is wiped off, not the part that shows.
        bool isDown = false;
    };

    void start(Sweep sweep);
    void advance(Milliseconds elapsed);
    void show(double fraction);

    DisplayObject* m_full = nullptr;
    bool m_isContinuous;
    double m_percent = 0;
    std::optional<Sweep> m_sweep;
    Connection m_frames;
};

} // namespace virelle
