#pragma once

#include <string>

namespace virelle {

struct Analytics;

/// The measurement-protocol client: interactions, screen views and each use of the app.
class AnalyticsClient {
public:
    explicit AnalyticsClient(Analytics& analytics);

    void logEvent(const std::string& category, const std::string& action, const std::string& label,
                  double value = 1);
    void logScreenView(const std::string& screenName);
    /// The app started or came back to the foreground.
    void logSessionStart();
    /// The app is suspended or ends.
    void logSessionEnd();

private:
    Analytics& m_analytics;
};

} // namespace virelle
