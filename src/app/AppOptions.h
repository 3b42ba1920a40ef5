#pragma once

#include "engine/Platform.h"
#include "plugins/push/PushPayload.h"

namespace virelle {

/// What one run of the app is started with.
struct AppOptions {
    PlatformOptions platform;
    /// The payload of the notification that opened the app.
    std::optional<PushPayload> notification;
};

} // namespace virelle
