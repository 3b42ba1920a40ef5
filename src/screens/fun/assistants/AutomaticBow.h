#pragma once

#include "engine/graphics/Geometry.h"
#include "engine/time/Transitions.h"

#include <optional>

namespace virelle {

class ViolinArcher;

/// Moves the bow along with notes that play themselves. It is only a show: it makes no strokes,
/// and gives way as soon as a finger takes the bow.
class AutomaticBow {
public:
    explicit AutomaticBow(ViolinArcher& bow);

    /// Crosses to the string if need be, and draws one stroke of that length on it.
    void play(std::size_t string, Milliseconds duration);

private:
    void stroke(Milliseconds duration);
    void glideTo(Point target, Milliseconds time, Action then = {});

    ViolinArcher& m_bow;
    std::size_t m_sector = 0;
    bool m_goesOutwards = true;
    /// The distance from the holder at which the last stroke ends.
    double m_radius;
    /// Where the bow is held now, in the holder frame.
    std::optional<Point> m_grip;
    Transition m_glide;
};

} // namespace virelle
