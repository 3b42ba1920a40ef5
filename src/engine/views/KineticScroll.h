#pragma once

#include "engine/base/Time.h"

#include <vector>

namespace virelle {

/// The motion of scrolled content along one axis: it follows a finger, glides on after the release
/// and springs back from beyond its ends. The position is 0 at the start and negative further on.
class KineticScroll {
public:
    explicit KineticScroll(bool isBounceEnabled) : m_isBounceEnabled(isBounceEnabled) {}

    double position() const { return m_position; }
    /// In units a millisecond.
    double velocity() const { return m_velocity; }
    /// By how much the content is longer than its view.
    void setRange(double range);
    /// The nearest position within the ends.
    double clamped(double position) const;

    /// Stops there, be it beyond an end.
    void jumpTo(double position);
    void beginDrag(Milliseconds time);
    void dragBy(double distance, Milliseconds time);
    /// Goes on at the speed that the finger had.
    void endDrag(Milliseconds time);
    /// Glides or springs for a while, and answers whether there is more motion to come.
    bool step(Milliseconds elapsed);

private:
    struct Sample {
        Milliseconds time;
        double position;
    };

    void forgetOldSamples(Milliseconds time);
    void glide(double elapsed);
    void spring(double elapsed);

    bool m_isBounceEnabled;
    double m_range = 0;
    double m_position = 0;
    double m_velocity = 0;
    std::vector<Sample> m_samples;
};

} // namespace virelle
