#pragma once

#include "engine/base/Handle.h"
#include "engine/input/TouchEvent.h"

#include <vector>

namespace virelle {

class DisplayObject;

/// Hands one touch on to the objects inside a view that keeps the focus for itself, so that the
/// view can take the touch away from them when it turns into a drag.
class TouchRelay {
public:
    /// Offers the beginning of a touch to the objects, topmost first. Answers whether one claimed
    /// it.
    bool begin(const TouchEvent& event, const std::vector<Handle<DisplayObject>>& hits);
    /// Passes a later event to all who saw the beginning.
    void forward(const TouchEvent& event);
    /// Makes them let go without acting. They get no more of this touch.
    void cancel();

private:
    std::vector<Handle<DisplayObject>> m_receivers;
    TouchEvent m_last;
};

} // namespace virelle
