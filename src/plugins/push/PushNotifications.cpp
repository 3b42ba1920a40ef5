/*
 * Holds the opening payload until init hands it over, and keeps the subscription flag and tags in
 * memory.
 */
#include "plugins/push/PushNotifications.h"

#include <utility>

namespace virelle {

PushNotifications::PushNotifications(std::optional<PushPayload> openingPayload)
    : m_openingPayload(std::move(openingPayload)) {}

void PushNotifications::init(const std::function<void(const PushPayload&)>& onPayload) {
    // The payload is taken out before the handler runs, so another init does not deliver it again.
    if (const auto payload = std::exchange(m_openingPayload, std::nullopt))
        onPayload(*payload);
}

void PushNotifications::setSubscription(bool isSubscribed) {
    m_isSubscribed = isSubscribed;
}

void PushNotifications::sendTag(const std::string& key, const std::string& value) {
    m_tags[key] = value;
}

} // namespace virelle
