#pragma once

#include "engine/time/Transitions.h"
#include "ui/floating/FloatButtonManagerViolin.h"

namespace virelle {

/// The floating menu of the record tab. At other times it is parked beyond the right edge.
class RecordMenu : public FloatButtonManagerViolin {
public:
    struct Options {
        /// From the bottom of the screen to the first button's centre.
        double height = 0;
        Action recordNewSong;
        Action openMIDI;
    };

    explicit RecordMenu(const Options& options);

    void park();
    /// Onto the screen, or off it.
    void slideTo(bool isOnScreen);

private:
    Transition m_sliding;
};

} // namespace virelle
