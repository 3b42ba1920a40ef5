#pragma once

#include "engine/Platform.h"
#include "plugins/credentials/CredentialStore.h"
#include "plugins/push/PushPayload.h"
#include "screens/harness/HarnessOptions.h"

#include <memory>

namespace virelle {

/// What one run of the app is started with.
struct AppOptions {
    PlatformOptions platform;
    /// Starts the developer harness in place of the loading scene.
    std::optional<HarnessOptions> harness;
    /// The payload of the notification that opened the app.
    std::optional<PushPayload> notification;
    /// Where the secrets are kept; by default the desktop's credential storage, if it has one.
    std::shared_ptr<CredentialStore> credentials;
};

} // namespace virelle
