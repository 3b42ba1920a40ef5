#pragma once

namespace virelle {

class Core;
struct PushPayload;

/// Takes note of what the notification that opened the app asks for: the daily challenge, with its
/// song or its reward. The settings must be loaded, because a new daily song saves them.
void followNotification(const PushPayload& payload, Core& core);

} // namespace virelle
