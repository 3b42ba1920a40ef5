#pragma once

#include "engine/display/Group.h"
#include "engine/time/Timers.h"

namespace virelle {

class Sprite;

/// Ripples that run along a touched string, one more every `delay`, alternately to the right and
/// to the left, each fainter every frame.
class TouchEffect : public Group {
public:
    struct Options {
        double x = 0;
        double y = 0;
        /// Screen units a millisecond.
        double speed = 0;
        Milliseconds delay{80};
        double stringHeight = 0;
    };

    explicit TouchEffect(const Options& options);

    std::size_t rippleCount() const { return m_ripples.size(); }
    void start();
    void stop();
    /// Fades the ripples out, then calls `done`; at once without ripples.
    void onEnded(Action done);

private:
    void addRipple();
    void enterFrame(Milliseconds elapsed);

    Options m_options;
    std::vector<Sprite*> m_ripples;
    Timer m_adding;
    Connection m_frames;
    Milliseconds m_lastFrame{0};
};

} // namespace virelle
