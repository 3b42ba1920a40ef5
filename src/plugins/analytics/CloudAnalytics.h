#pragma once

#include "plugins/analytics/Analytics.h"

namespace virelle {

/// The analytics side of the cloud-services plug-in: standard events and user properties.
class CloudAnalytics {
public:
    explicit CloudAnalytics(Analytics& analytics);

    void logEventAppOpen();
    void logEventSignUp();
    void logEventTutorialBegin();
    void logEventTutorialComplete();
    void logEventSelectContent(const std::string& contentType, const std::string& itemId);
    void logEventPostScore(double score, int level, const std::string& character);
    void logEvenLevelUp(int level);
    void setUserProperty(const std::string& name, AnalyticsValue value);

private:
    void log(std::string name, AnalyticsAttributes attributes = {});

    Analytics& m_analytics;
};

} // namespace virelle
