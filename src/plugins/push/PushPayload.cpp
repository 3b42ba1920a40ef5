/*
 * Turns a notification's JSON text into a PushPayload, reading the outer object and its stacked
 * entries through the same function.
 */
#include "plugins/push/PushPayload.h"

#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

PushPayload readNotification(JsonView data) {
    // Missing fields become empty text or 0, while songId stays unset.
    return {.type = data["type"].text().value_or(""),
            .songId = data["songId"].text(),
            .actionSelected = data["actionSelected"].text().value_or(""),
            .time = data["time"].number().value_or(0)};
}

} // namespace

std::optional<PushPayload> PushPayload::fromJson(const std::string& text) {
    const auto json = parseJson(text);
    const JsonView data(json);
    if (!data.isObject())
        return std::nullopt;
    PushPayload payload = readNotification(data);
    if (const JsonView stacked = data["stacked_notifications"]; stacked.isArray()) {
        // An empty array thus gives a present but empty list. Entries are read one level deep:
        // their own stacked lists are ignored.
        payload.stackedNotifications.emplace();
        for (const JsonView entry : stacked.items())
            payload.stackedNotifications->push_back(readNotification(entry));
    }
    return payload;
}

} // namespace virelle
