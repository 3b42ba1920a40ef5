/*
 * Turns each call into an AnalyticsEvent of a fixed kind and emits it on the shared Analytics
 * signal, keeping and sending nothing itself.
 */
#include "plugins/analytics/AnalyticsClient.h"

#include "plugins/analytics/Analytics.h"

namespace virelle {

using Kind = AnalyticsEvent::Kind;

AnalyticsClient::AnalyticsClient(Analytics& analytics) : m_analytics(analytics) {}

void AnalyticsClient::logEvent(const std::string& category, const std::string& action,
                               const std::string& label, double value) {
    // The uploader looks up these three keys with at(), which throws when one is absent, so rename
    // them in both places.
    m_analytics.recorded.emit(
        {category, {{"action", action}, {"label", label}, {"value", value}}, Kind::Interaction});
}

void AnalyticsClient::logScreenView(const std::string& screenName) {
    m_analytics.recorded.emit({"screen_view", {{"name", screenName}}, Kind::ScreenView});
}

void AnalyticsClient::logSessionStart() {
    m_analytics.recorded.emit({"session_start", {}, Kind::SessionStart});
}

void AnalyticsClient::logSessionEnd() {
    m_analytics.recorded.emit({"session_end", {}, Kind::SessionEnd});
}

} // namespace virelle
