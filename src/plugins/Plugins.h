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
class PushNotifications;
class RemoteConfig;
struct Analytics;
struct Platform;

/// The plug-ins, each talking to the service that the deployment names for it.
class Plugins {
    struct Parts;
    std::unique_ptr<Parts> m_parts;

public:
    /// `notification` is the payload of the notification that opened the app.
    explicit Plugins(Platform& platform, std::optional<PushPayload> notification = {});
    ~Plugins();

    Analytics& analytics;
    CrashReporter& crashReporter;
    AnalyticsClient& analyticsClient;
    CloudAnalytics& cloudAnalytics;
    CloudStorage& cloudStorage;
    /// Where secrets are kept: memory for the run until the desktop's storage is reached.
    CredentialStore& credentials;
    /// Sign-ins of the cloud services: Google, e-mail and password, and guests.
    CloudSignIn& cloudSignIn;
    RemoteConfig& remoteConfig;
    GoogleSignIn& google;
    FacebookPlugin& facebook;
    PushNotifications& push;
    FluidSynthesizer& synthesizer;
};

} // namespace virelle
