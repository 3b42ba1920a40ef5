/*
 * Builds the plug-ins as one block and exposes most of them as references. Parts owns the objects
 * and wires them to each other and to the platform, while Plugins holds the block and points into
 * it. The analytics plug-ins share one Analytics signal, and both web sign-ins share one
 * PageByHand. The platform is kept by reference and must outlive all of this.
 */
#include "plugins/Plugins.h"

#include "engine/Platform.h"
#include "plugins/analytics/AnalyticsClient.h"
#include "plugins/analytics/AnalyticsUploader.h"
#include "plugins/analytics/CloudAnalytics.h"
#include "plugins/analytics/CrashReporter.h"
#include "plugins/cloud/CloudSignIn.h"
#include "plugins/cloud/CloudStorage.h"
#include "plugins/cloud/IdentitySession.h"
#include "plugins/cloud/RemoteConfig.h"
#include "plugins/credentials/SecretServiceStore.h"
#include "plugins/push/PushNotifications.h"
#include "plugins/signin/PageByHand.h"
#include "plugins/signin/WebGoogleSignIn.h"
#include "plugins/social/WebFacebook.h"
#include "plugins/synth/FluidSynthesizer.h"

namespace virelle {

// Members are constructed in the order of declaration and destroyed in reverse, so a part must
// stand below those it is given: pageByHand above google and facebook, google and identitySession
// above cloudSignIn.
struct Plugins::Parts {
    // In the initialisers `credentials` means the parameter, not the member, so the null test
    // comes before the move.
    Parts(Platform& platform, std::shared_ptr<CredentialStore> credentials,
          std::optional<PushPayload> notification)
        : platform(platform),
          credentials(credentials ? std::move(credentials)
                                  : makeCredentialStore(platform.folders.documents, platform.log)),
          push(std::move(notification)) {}

    Platform& platform;
    std::shared_ptr<CredentialStore> credentials;
    Analytics analytics;
    // Connects to the signal while being constructed, and is destroyed before `analytics`, which
    // it listens to.
    AnalyticsUploader analyticsUploader{platform, analytics};
    CrashReporter crashReporter{analytics, platform.system.isSimulator};
    AnalyticsClient analyticsClient{analytics};
    CloudAnalytics cloudAnalytics{analytics};
    CloudStorage cloudStorage{platform};
    RemoteConfig remoteConfig{platform, cloudAnalytics};
    PageByHand pageByHand;
    WebGoogleSignIn google{platform, pageByHand};
    IdentitySession identitySession{platform};
    CloudSignIn cloudSignIn{platform, google, identitySession};
    WebFacebook facebook{platform, pageByHand};
    PushNotifications push;
    // The audio pointer is dereferenced here, so the platform needs its audio before Plugins is
    // made.
    FluidSynthesizer synthesizer{*platform.audio};
};

// m_parts is declared before the references, so it is filled by the time they are bound to its
// members.
Plugins::Plugins(Platform& platform, std::shared_ptr<CredentialStore> credentials,
                 std::optional<PushPayload> notification)
    : m_parts(std::make_unique<Parts>(platform, std::move(credentials), std::move(notification))),
      credentials(*m_parts->credentials), analytics(m_parts->analytics),
      crashReporter(m_parts->crashReporter), analyticsClient(m_parts->analyticsClient),
      cloudAnalytics(m_parts->cloudAnalytics), cloudStorage(m_parts->cloudStorage),
      cloudSignIn(m_parts->cloudSignIn), identitySession(m_parts->identitySession),
      remoteConfig(m_parts->remoteConfig), pageByHand(m_parts->pageByHand), google(m_parts->google),
      facebook(m_parts->facebook), push(m_parts->push), synthesizer(m_parts->synthesizer) {}

// Defined here because unique_ptr can delete Parts only where that type is complete.
Plugins::~Plugins() = default;

} // namespace virelle
