#include "plugins/push/PushPayload.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

std::optional<std::string> textOf(const nlohmann::json& data, const char* key) {
    const auto member = data.find(key);
    if (member == data.end() || !member->is_string())
        return std::nullopt;
    return member->get<std::string>();
}

PushPayload readNotification(const nlohmann::json& data) {
    const auto time = data.find("time");
    return {.type = textOf(data, "type").value_or(""),
            .songId = textOf(data, "songId"),
            .actionSelected = textOf(data, "actionSelected").value_or(""),
            .time = time != data.end() && time->is_number() ? time->get<double>() : 0};
}

} // namespace

std::optional<PushPayload> PushPayload::fromJson(const std::string& text) {
    const auto data = nlohmann::json::parse(text, nullptr, false);
    if (!data.is_object())
        return std::nullopt;
    PushPayload payload = readNotification(data);
    const auto stacked = data.find("stacked_notifications");
    if (stacked != data.end() && stacked->is_array()) {
        payload.stackedNotifications.emplace();
        for (const auto& entry : *stacked)
            payload.stackedNotifications->push_back(readNotification(entry));
    }
    return payload;
}

} // namespace virelle
