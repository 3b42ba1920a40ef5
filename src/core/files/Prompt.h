#pragma once

#include "engine/base/Callback.h"

#include <string>
#include <vector>

namespace virelle {

/// A question from a service that has no screen of its own, for the layer above to show.
struct Prompt {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    /// To be run when the first button is pressed.
    Action accept;
};

} // namespace virelle
