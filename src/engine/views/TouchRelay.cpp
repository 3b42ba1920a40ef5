/*
 * Keeps the objects that were offered the start of a touch, and the last event seen, so that later
 * events reach the same objects and a cancel can be built without an event of its own. A new
 * beginning replaces both.
 */
#include "engine/views/TouchRelay.h"

#include "engine/display/DisplayObject.h"

namespace virelle {

namespace {

/// A finger here is outside every button.
constexpr double farAway = -1000;

void send(const TouchEvent& event, const std::vector<Handle<DisplayObject>>& receivers) {
    for (const Handle<DisplayObject>& receiver : receivers) {
        if (receiver)
            receiver->touch.emit(event);
    }
}

} // namespace

bool TouchRelay::begin(const TouchEvent& event, const std::vector<Handle<DisplayObject>>& hits) {
    m_last = event;
    m_receivers.clear();
    for (const Handle<DisplayObject>& hit : hits) {
        if (!hit)
            continue;
        // Listed before it is asked, so the object that claims the touch also gets the later
        // events, while those below it get none.
        m_receivers.push_back(hit);
        if (hit->touch.emit(event))
            return true;
    }
    return false;
}

void TouchRelay::forward(const TouchEvent& event) {
    m_last = event;
    // A copy, since a receiver may cause the touch to be cancelled.
    const auto receivers = event.isRelease() ? std::exchange(m_receivers, {}) : m_receivers;
    send(event, receivers);
}

void TouchRelay::cancel() {
    // Emptied before sending, so a second cancel or a late event reaches nobody.
    const auto receivers = std::exchange(m_receivers, {});
    TouchEvent event = m_last;
    event.x = farAway;
    event.y = farAway;
    event.skipFocus = true;
    event.skipPerfrom = true;
    for (const TouchPhase phase : {TouchPhase::Moved, TouchPhase::Cancelled}) {
        event.phase = phase;
        send(event, receivers);
    }
}

} // namespace virelle
