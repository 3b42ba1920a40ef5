#pragma once

#include "engine/base/Callback.h"

#include <map>
#include <optional>
#include <string>

namespace virelle {

class CloudAnalytics;
struct Platform;

/// The configuration side of the cloud-services plug-in: one JSON object of keys and values.
class RemoteConfig {
public:
    RemoteConfig(Platform& platform, CloudAnalytics& analytics);

    /// Calls back whether or not the fetch worked; a failure leaves the last known values.
    void fetchConfigFromServer(const Owner& owner, Action onDone);

    std::optional<std::string> getText(const std::string& key) const;
    /// Also records the value as the analytics user property of that name.
    std::optional<bool> getBoolean(const std::string& key, const std::string& userProperty);

private:
    Platform& m_platform;
    CloudAnalytics& m_analytics;
    std::map<std::string, std::string> m_values;
};

} // namespace virelle
