#pragma once

#include "engine/base/Handle.h"
#include "engine/input/TouchEvent.h"

#include <map>
#include <optional>
#include <vector>

namespace virelle {

class DisplayObject;

/// Follows the fingers on the screen and takes each of their events to the right objects.
class Touches {
public:
    /// A finger that strays no farther than `tapSlop` makes a tap when it lifts.
    Touches(DisplayObject& stage, double tapSlop);

    /// Sends the rest of that touch to the object alone, whoever had it before.
    void setFocus(TouchId id, DisplayObject& object);
    /// The touch is hit-tested again from its next event.
    void releaseFocus(TouchId id);
    /// Releases every touch that the object holds.
    void releaseFocus(const DisplayObject& object);
    /// For the holder of a touch's focus: lets go, and offers this very event to what lies under
    /// it.
    void passOn(const TouchEvent& event);
    DisplayObject* focusOf(TouchId id) const;
    /// Something has come over the screen: every finger that is down ends for what it held, as if
    /// cancelled, and goes unheard until it lifts. The finger whose event is being handled, which
    /// may have brought it, carries on.
    void interrupt();

    /// While off, as at the start, a finger that comes down beside another is ignored.
    void setMultitouch(bool isOn) { m_isMultitouch = isOn; }
    bool isMultitouch() const { return m_isMultitouch; }
    double tapSlop() const { return m_tapSlop; }

private:
    friend class Runtime;

    struct Finger {
        Point start;
        Point last;
        bool isTap = false;
        bool isIgnored = false;
    };

    void feed(TouchPhase phase, TouchId id, Point position, Milliseconds time);
    void cancel(TouchId id, Milliseconds time);
    static TouchEvent cancelled(TouchId id, const Finger& finger, Milliseconds time);
    void cancelAll(Milliseconds time);
    void feedWheel(Point position, const WheelEvent& event);
    Finger& fingerFor(TouchPhase phase, TouchId id, Point position);
    void deliver(const TouchEvent& event);
    std::vector<Handle<DisplayObject>> hitsAt(Point position) const;

    DisplayObject& m_stage;
    double m_tapSlop;
    bool m_isMultitouch = false;
    std::map<TouchId, Finger> m_fingers;
    std::map<TouchId, Handle<DisplayObject>> m_focus;
    std::optional<TouchId> m_handling;
};

} // namespace virelle
