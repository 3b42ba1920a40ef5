#pragma once

#include <optional>
#include <string>
#include <vector>

namespace virelle {

/// The additional data of a push notification.
struct PushPayload {
    std::string type;
    std::optional<std::string> songId;
    /// The action button through which the notification was opened, if any.
    std::string actionSelected;
    double time = 0;
    /// Present when several notifications were stacked into one.
    std::optional<std::vector<PushPayload>> stackedNotifications;

    /// Reads the push service's JSON; nothing unless the text is an object.
    static std::optional<PushPayload> fromJson(const std::string& text);
};

} // namespace virelle
