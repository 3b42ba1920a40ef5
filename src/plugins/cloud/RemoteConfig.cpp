/*
 * Requests a JSON object from the deployment's address and keeps its members as text in a map,
 * which the getters then read without touching the network. Until a fetch has succeeded the map is
 * empty, so lookups give nothing.
 */
#include "plugins/cloud/RemoteConfig.h"

#include "engine/Platform.h"
#include "engine/io/Json.h"
#include "plugins/analytics/CloudAnalytics.h"

#include <nlohmann/json.hpp>

namespace virelle {

RemoteConfig::RemoteConfig(Platform& platform, CloudAnalytics& analytics)
    : m_platform(platform), m_analytics(analytics) {}

void RemoteConfig::fetchConfigFromServer(const Owner& owner, Action onDone) {
    const std::string& url = m_platform.deployment.remoteConfig.url;
    if (url.empty()) {
        // Without an address the callback runs before this method returns.
        onDone();
        return;
    }
    // The answer says where the keys go next, so it needs the same protection as they do.
    const HttpRequest request{.url = url, .carriesKeys = true};
    m_platform.network.request(request, owner, [this, onDone](const HttpResponse& response) {
        const auto values = parseJson(response.body);
        if (response.isSuccess() && JsonView(values).isObject()) {
            m_values.clear();
            // Text is kept as it is and other values as their JSON text, so both true and "true"
            // end up as "true", which getBoolean accepts.
            for (const auto& [key, value] : JsonView(values).members())
                m_values[key] = value.text().value_or(toJsonText(value.json()));
        }
        onDone();
    });
}

std::optional<std::string> RemoteConfig::getText(const std::string& key) const {
    const auto entry = m_values.find(key);
    if (entry == m_values.end() || entry->second.empty())
        return std::nullopt;
    return entry->second;
}

std::optional<bool> RemoteConfig::getBoolean(const std::string& key,
                                             const std::string& userProperty) {
    const auto text = getText(key);
    // A missing key also ends here, before a user property is set.
    if (text != "true" && text != "false")
        return std::nullopt;
    m_analytics.setUserProperty(userProperty, *text);
    return text == "true";
}

} // namespace virelle
