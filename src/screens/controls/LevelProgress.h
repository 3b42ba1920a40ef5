#pragma once

#include "engine/display/Group.h"
#include "engine/time/Transitions.h"

namespace virelle {

class Container;

/// A bar that fills with yellow from the left, for the progress within a level.
class LevelProgress : public Group {
public:
    LevelProgress();

    /// A fraction outside 0 to 1 changes nothing. `onComplete` follows only an animation.
    void setProgress(double fraction, bool isAnimated = false, Action onComplete = {});
    void reset() { setProgress(0); }

    double shownFraction() const;

private:
    void reAlign();

    double m_totalWidth;
    Container& m_container;
    DisplayObject& m_progress;
    Transition m_growth;
};

} // namespace virelle
