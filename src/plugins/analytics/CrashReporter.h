#pragma once

#include "plugins/analytics/Analytics.h"

namespace virelle {

/// The crash-report and analytics plug-in: logs named events with flat attributes.
///
///     crashReporter.logEvent("EnterScene", {{"SceneName", name}});
class CrashReporter {
public:
    explicit CrashReporter(Analytics& analytics) : m_analytics(analytics) {}

    void logEvent(std::string name, AnalyticsAttributes attributes = {}) {
        m_analytics.recorded.emit({std::move(name), std::move(attributes)});
    }

private:
    Analytics& m_analytics;
};

} // namespace virelle
