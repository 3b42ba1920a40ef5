#pragma once

#include "plugins/push/PushPayload.h"

#include <memory>

namespace virelle {

class AnalyticsClient;
class CloudAnalytics;
class CloudSignIn;
class CloudStorage;
class CredentialStore;
class CrashReporter;
class FacebookPlugin;
class FluidSynthesizer;
class GoogleSignIn;
class IdentitySession;
class PageByHand;
class PushNotifications;
class RemoteConfig;
struct Analytics;
struct Platform;

/// The plug-ins, each talking to the service that the deployment names for it.
class Plugins {
    struct Parts;
    std::unique_ptr<Parts> m_parts;

public:
    /// Without `credentials` the secrets go to the desktop's credential storage where there is
    /// one, and otherwise to a file that only the player can read. `notification` is the payload of
    /// the notification that opened the app.
    Plugins(Platform& platform, std::shared_ptr<CredentialStore> credentials,
            std::optional<PushPayload> notification = {});
    ~Plugins();

    /// The session and refresh tokens: never in the app's other files, nor in a log.
    CredentialStore& credentials;
    Analytics& analytics;
    CrashReporter& crashReporter;
    AnalyticsClient& analyticsClient;
    CloudAnalytics& cloudAnalytics;
    CloudStorage& cloudStorage;
    /// Sign-ins of the cloud services: Google, e-mail and password, and guests.
    CloudSignIn& cloudSignIn;
    /// The player's live sign-in to the identity service, whichever way it was made.
    IdentitySession& identitySession;
    RemoteConfig& remoteConfig;
    /// The sign-in page that waits to be opened by hand, when no app opened it.
    PageByHand& pageByHand;
    GoogleSignIn& google;
    FacebookPlugin& facebook;
    PushNotifications& push;
    FluidSynthesizer& synthesizer;
};

} // namespace virelle
