#pragma once

#include "engine/base/Signal.h"

#include <string>

namespace virelle {

class AnalyticsClient;

/// What every scene carries from start-up on. A hook applies to the scenes made after it was
/// installed, and runs before the scene's own handler.
class SceneHooks : public Owner {
public:
    /// A scene or an overlay was entered, or the overlay above a scene has closed. With its name.
    Signal<const std::string&> screenShown;

    /// Starts `screenShown`, and makes the sending of a screen view its first listener.
    void installScreenViews(AnalyticsClient& analytics);
    /// A lock of the back key that a scene set while it was being built ends with its entry.
    void installLockRelease();
};

} // namespace virelle
