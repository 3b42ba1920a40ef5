#pragma once

#include "engine/base/Owner.h"
#include "plugins/push/PushPayload.h"

#include <functional>
#include <map>

namespace virelle {

/// The push plug-in: keeps this device's subscription and tags, and hands over the payload of the
/// notification that opened the app.
class PushNotifications {
public:
    explicit PushNotifications(std::optional<PushPayload> openingPayload = {});

    /// Calls the handler at once when a notification opened the app.
    void init(const std::function<void(const PushPayload&)>& onPayload);

    void setSubscription(bool isSubscribed);
    bool isSubscribed() const { return m_isSubscribed; }

    void sendTag(const std::string& key, const std::string& value);
    const std::map<std::string, std::string>& tags() const { return m_tags; }

private:
    std::optional<PushPayload> m_openingPayload;
    bool m_isSubscribed = true;
    std::map<std::string, std::string> m_tags;
};

} // namespace virelle
