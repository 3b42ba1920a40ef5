/*
 * Turns the payload of a push notification into flags in the runtime state, which the start-up
 * reads later. One notification is picked from the payload, and its type decides what is set; an
 * unknown type is logged and changes nothing.
 */
#include "screens/shell/OpeningNotification.h"

#include "core/Core.h"
#include "core/RuntimeState.h"
#include "core/songs/DailySong.h"
#include "engine/Platform.h"
#include "plugins/push/PushPayload.h"

#include <algorithm>

namespace virelle {

namespace {

/// Of stacked notifications the newest, or the last when none has a time. Null for an empty stack.
const PushPayload* newestOf(const PushPayload& payload) {
    if (!payload.stackedNotifications)
        return &payload;
    const auto& stack = *payload.stackedNotifications;
    if (stack.empty())
        return nullptr;
    // With times 5, 9 and 7 the second is taken. If all are 0, max_element gives the first of the
    // equals, so the last is taken instead.
    const PushPayload& newest = *std::ranges::max_element(stack, {}, &PushPayload::time);
    return newest.time > 0 ? &newest : &stack.back();
}

} // namespace

void followNotification(const PushPayload& payload, Core& core) {
    const PushPayload* taken = newestOf(payload);
    if (!taken)
        return;
    if (taken->type == "new_challenge") {
        core.state.gotoChallengeScene = true;
        // The song is optional: without one the challenge still opens, and the daily song stays as
        // it was.
        if (taken->songId)
            core.dailySong.setDailySong(*taken->songId, core.platform.calendar.now());
    } else if (taken->type == "challenge_reward") {
        core.state.gotoChallengeScene = true;
        core.state.autoCollectChallengeReward = taken->actionSelected == "collectReward";
    } else {
        core.platform.log.debug("a notification of an unknown type: " + taken->type);
    }
}

} // namespace virelle
