#include "plugins/Plugins.h"

#include "plugins/analytics/AnalyticsClient.h"
#include "plugins/analytics/CrashReporter.h"
#include "plugins/push/PushNotifications.h"

namespace virelle {

struct Plugins::Parts {
    Parts(Platform&, std::optional<PushPayload> notification) : push(std::move(notification)) {}

    Analytics analytics;
    CrashReporter crashReporter{analytics};
    AnalyticsClient analyticsClient{analytics};
    PushNotifications push;
};

Plugins::Plugins(Platform& platform, std::optional<PushPayload> notification)
    : m_parts(std::make_unique<Parts>(platform, std::move(notification))),
      analytics(m_parts->analytics), crashReporter(m_parts->crashReporter),
      analyticsClient(m_parts->analyticsClient), push(m_parts->push) {}

Plugins::~Plugins() = default;

} // namespace virelle
