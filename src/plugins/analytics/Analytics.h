#pragma once

#include "engine/base/Signal.h"

#include <map>
#include <string>
#include <variant>

namespace virelle {

using AnalyticsValue = std::variant<std::string, double>;
using AnalyticsAttributes = std::map<std::string, AnalyticsValue>;

/// One thing that happened, with flat attributes.
struct AnalyticsEvent {
    enum class Kind {
        Named,        ///< Any attributes.
        Interaction,  ///< Named after its category, with "action", "label" and "value".
        ScreenView,   ///< With the attribute "name".
        SessionStart, ///< The app came to the foreground.
        SessionEnd,
    };

    std::string name;
    AnalyticsAttributes attributes;
    Kind kind = Kind::Named;
};

/// Where the events of all analytics plug-ins meet. The uploader listens here, and so may a tool.
struct Analytics {
    Signal<const AnalyticsEvent&> recorded;
};

} // namespace virelle
