#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/time/Transitions.h"

namespace virelle {

/// Pops one object in from almost nothing to the size that it has now. A pop cuts the previous one
/// short and still ends at that size. Keep it for as long as it may be running.
class PopInEffect : private Owner {
public:
    explicit PopInEffect(DisplayObject& object);

    /// Overshoots once, within that time.
    void zoomInAppear(Milliseconds time = 100ms, Action onComplete = {});
    /// Swings about the size in four steps, each of that time.
    void elasticZoom(Milliseconds time = 100ms, Action onComplete = {});

private:
    struct Step {
        double zoom;
        Milliseconds time;
    };

    void play(double from, std::vector<Step> steps, Action onComplete);
    void applyZoom(double zoom);

    Handle<DisplayObject> m_object;
    Point m_baseScale;
    Transition m_currentEffect;
};

} // namespace virelle
