/*
 * Takes each step of a finger to the objects of the stage. The finger's record is updated first,
 * then the event goes to the object that holds the touch's focus, or else is offered to the
 * objects hit until one takes it; a tap may follow the end. Listeners may change fingers, focus
 * and objects meanwhile, so the code works on copies, holds objects by handle and looks records up
 * again.
 */
#include "engine/input/Touches.h"

#include "engine/Runtime.h"
#include "engine/display/Group.h"

#include <algorithm>

namespace virelle {

Touches::Touches(DisplayObject& stage, double tapSlop) : m_stage(stage), m_tapSlop(tapSlop) {}

void Touches::setFocus(TouchId id, DisplayObject& object) {
    m_focus[id] = object;
}

void Touches::releaseFocus(TouchId id) {
    m_focus.erase(id);
}

void Touches::releaseFocus(const DisplayObject& object) {
    std::erase_if(m_focus, [&](const auto& entry) { return entry.second.refersTo(object); });
}

void Touches::passOn(const TouchEvent& event) {
    // With the focus still in place, deliver() would send the event straight back to its holder.
    releaseFocus(event.id);
    deliver(event);
}

DisplayObject* Touches::focusOf(TouchId id) const {
    const auto found = m_focus.find(id);
    return found == m_focus.end() ? nullptr : found->second.get();
}

void Touches::interrupt() {
    std::vector<TouchId> held;
    for (auto& [id, finger] : m_fingers) {
        if (!finger.isIgnored && id != m_handling) {
            // All are marked before the first cancel goes out, so a nested interrupt() does not
            // cancel them again. The records stay, which keeps the fingers unheard until they
            // lift.
            finger.isIgnored = true;
            held.push_back(id);
        }
    }
    // What a cancel leads to may change the fingers.
    for (const TouchId id : held) {
        if (const auto finger = m_fingers.find(id); finger != m_fingers.end())
            deliver(cancelled(id, finger->second, now()));
    }
}

void Touches::feed(TouchPhase phase, TouchId id, Point position, Milliseconds time) {
    // A finger cannot come down twice: its earlier touch has lost its end somewhere.
    if (phase == TouchPhase::Began)
        cancel(id, time);

    // A copy, because the record is erased just below on a release, and listeners may change the
    // map.
    const Finger finger = fingerFor(phase, id, position);
    const TouchEvent event{phase, id, position.x, position.y, finger.start.x, finger.start.y, time};
    if (event.isRelease())
        m_fingers.erase(id);
    if (finger.isIgnored)
        return;

    // The tap is for what the player saw, not for whatever the release puts under the finger.
    const bool isTap = phase == TouchPhase::Ended && finger.isTap;
    const auto tapped = isTap ? hitsAt(position) : std::vector<Handle<DisplayObject>>();
    // A listener may feed another touch, so the outer finger is kept and put back afterwards.
    const std::optional<TouchId> outer = std::exchange(m_handling, id);
    deliver(event);
    m_handling = outer;
    for (const auto& object : tapped) {
        if (object && object->tap.emit({position.x, position.y}))
            break;
    }
}

Touches::Finger& Touches::fingerFor(TouchPhase phase, TouchId id, Point position) {
    // This counts the finger itself if it is already known, which does no harm: try_emplace() then
    // ignores the fresh record. Ignored fingers do not count as neighbours.
    const bool isBesideAnother =
        std::ranges::any_of(m_fingers, [](const auto& entry) { return !entry.second.isIgnored; });
    const Finger fresh{.start = position,
                       .isTap = phase == TouchPhase::Began,
                       .isIgnored = isBesideAnother && !m_isMultitouch};
    Finger& finger = m_fingers.try_emplace(id, fresh).first->second;
    finger.last = position;
    // Once lost, the tap does not come back: with a slop of 10, a finger that strays 12 and
    // returns makes none, while one that strays exactly 10 still does.
    if ((position - finger.start).length() > m_tapSlop)
        finger.isTap = false;
    return finger;
}

void Touches::cancel(TouchId id, Milliseconds time) {
    // The record is taken out before anyone hears of the cancel, so cancelAll() gets on with each
    // round. An ignored finger ends silently, and its focus is released below all the same.
    if (const auto entry = m_fingers.extract(id); entry && !entry.mapped().isIgnored)
        deliver(cancelled(id, entry.mapped(), time));
    releaseFocus(id);
}

TouchEvent Touches::cancelled(TouchId id, const Finger& finger, Milliseconds time) {
    return {.phase = TouchPhase::Cancelled,
            .id = id,
            .x = finger.last.x,
            .y = finger.last.y,
            .xStart = finger.start.x,
            .yStart = finger.start.y,
            .time = time,
            .skipPerfrom = true};
}

void Touches::cancelAll(Milliseconds time) {
    while (!m_fingers.empty())
        cancel(m_fingers.begin()->first, time);
}

void Touches::deliver(const TouchEvent& event) {
    if (DisplayObject* focus = focusOf(event.id)) {
        // The focused object has the touch to itself: its answer is not looked at, and nothing
        // else is offered the event.
        focus->touch.emit(event);
    } else {
        for (const auto& object : hitsAt(event.position())) {
            if (object && object->touch.emit(event))
                break;
        }
    }
    // Released after delivery, so that the holder still gets the end, and a focus set while
    // handling it does not outlive the touch.
    if (event.isRelease())
        releaseFocus(event.id);
}

void Touches::feedWheel(Point position, const WheelEvent& event) {
    const auto hits = hitsAt(position);
    // An object that listens to touches stops the search even without a wheel listener, so what
    // lies beneath it does not scroll. From there the event climbs through the parents until one
    // takes it.
    const auto topmost = std::ranges::find_if(hits, [](const auto& object) {
        return object->touch.hasListeners() || object->wheel.hasListeners();
    });
    DisplayObject* object = topmost == hits.end() ? nullptr : topmost->get();
    while (object && !object->wheel.emit(event))
        object = object->parent();
}

std::vector<Handle<DisplayObject>> Touches::hitsAt(Point position) const {
    std::vector<Handle<DisplayObject>> hits;
    m_stage.collectHits(position, hits);
    return hits;
}

} // namespace virelle
