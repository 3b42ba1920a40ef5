#include "plugins/Plugins.h"

#include "engine/Platform.h"
#include "plugins/analytics/AnalyticsClient.h"
#include "plugins/analytics/AnalyticsUploader.h"
#include "plugins/analytics/CloudAnalytics.h"
#include "plugins/analytics/CrashReporter.h"
#include "plugins/cloud/CloudSignIn.h"
#include "plugins/cloud/CloudStorage.h"
#include "plugins/cloud/RemoteConfig.h"
#include "plugins/credentials/CredentialStore.h"
#include "plugins/push/PushNotifications.h"
#include "plugins/signin/WebGoogleSignIn.h"
#include "plugins/social/WebFacebook.h"
#include "plugins/synth/FluidSynthesizer.h"

namespace virelle {

struct Plugins::Parts {
    Parts(Platform& platform, std::optional<PushPayload> notification)
        : platform(platform), push(std::move(notification)) {}

    Platform& platform;
    Analytics analytics;
    AnalyticsUploader analyticsUploader{platform, analytics};
    CrashReporter crashReporter{analytics, platform.system.isSimulator};
    AnalyticsClient analyticsClient{analytics};
    CloudAnalytics cloudAnalytics{analytics};
    CloudStorage cloudStorage{platform};
    RemoteConfig remoteConfig{platform, cloudAnalytics};
    WebGoogleSignIn google{platform};
    MemoryCredentialStore credentials;
    CloudSignIn cloudSignIn{platform, google};
    WebFacebook facebook{platform};
    PushNotifications push;
    FluidSynthesizer synthesizer{*platform.audio};
};

Plugins::Plugins(Platform& platform, std::optional<PushPayload> notification)
    : m_parts(std::make_unique<Parts>(platform, std::move(notification))),
      analytics(m_parts->analytics), crashReporter(m_parts->crashReporter),
      analyticsClient(m_parts->analyticsClient), cloudAnalytics(m_parts->cloudAnalytics),
      cloudStorage(m_parts->cloudStorage), credentials(m_parts->credentials),
      cloudSignIn(m_parts->cloudSignIn), remoteConfig(m_parts->remoteConfig),
      google(m_parts->google), facebook(m_parts->facebook), push(m_parts->push),
      synthesizer(m_parts->synthesizer) {}

Plugins::~Plugins() = default;

} // namespace virelle
