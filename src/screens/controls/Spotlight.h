#pragma once

#include "engine/display/Group.h"

namespace virelle {

/// Dims and blocks the whole screen but for the objects that are lifted into it. It belongs in a
/// layer that is neither moved nor scaled.
///
///     auto& spotlight = view.add<Spotlight>();
///     spotlight.lift(button);
///     button.performAction.connect(spotlight, [&spotlight] { spotlight.close(); });
class Spotlight : public Group {
public:
    Spotlight();

    /// A tap that nothing in the spotlight took.
    Signal<> tapped;

    /// Takes the object above the dimmed sheet, at the same place on the screen.
    void lift(DisplayObject& object);
    /// Adds a hand with its fingertip at that point of the screen.
    void pointAt(Point fingertip);
    /// Puts everything back where it came from, and goes.
    void close();

private:
    struct Lifted {
        Handle<DisplayObject> object;
        Handle<Group> parent;
        std::size_t index = 0;
    };

    std::vector<Lifted> m_lifted;
};

} // namespace virelle
