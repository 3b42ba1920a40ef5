#pragma once

#include "plugins/analytics/Analytics.h"

namespace virelle {

/// The crash-report and analytics plug-in: logs named events with flat attributes.
///
///     crashReporter.logEvent("EnterScene", {{"SceneName", name}});
class CrashReporter {
public:
    /// A simulator has no such plug-in, so there it does nothing.
    explicit CrashReporter(Analytics& analytics, bool isSimulator = false)
        : m_analytics(analytics), m_isSimulator(isSimulator) {}

    void logEvent(std::string name, AnalyticsAttributes attributes = {}) {
        if (!m_isSimulator)
            m_analytics.recorded.emit({std::move(name), std::move(attributes)});
    }

private:
    Analytics& m_analytics;
    bool m_isSimulator;
};

} // namespace virelle
