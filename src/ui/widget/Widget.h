#pragma once

#include "engine/display/Group.h"
#include "ui/layout/Align.h"
#include "ui/widget/Visual.h"

#include <map>

namespace virelle {

/// A group that routes its touches to three hooks, can hold a finger's focus, and shows one of its
/// named display states at a time.
///
///     auto& star = row.add<Widget>(Widget::NoTouch);
///     star.addDisplayStates({{"full", "star_small_full.png"}, {"empty", "star_small_empty.png"}});
///     star.setDisplayState("empty");
class Widget : public Group {
public:
    enum TouchMode { Touchable, NoTouch };

    struct DisplayState {
        std::string name;
        Visual visual;
    };

    explicit Widget(TouchMode mode = Touchable);

    /// Each answers whether it takes the touch, which then goes no further.
    bool onTouch(const TouchEvent& event);
    virtual bool onPress(const TouchEvent&) { return false; }
    virtual bool onDrag(const TouchEvent&) { return false; }
    virtual bool onRelease(const TouchEvent&) { return false; }
    /// Called by a list whose row is held down, never by the engine. Nothing: it ignores holds.
    virtual std::optional<bool> onHold(const TouchEvent&) { return std::nullopt; }
    /// A press and a release at the top-left corner.
    void simulateTouch();

    /// The rest of that touch comes here, wherever the finger goes.
    void gainFocus(TouchId id);
    /// The same, unless the event says that whoever forwards it keeps the touch: then the widget
    /// only counts as focused, and hears the rest of the touch from the forwarder.
    void gainFocus(const TouchEvent& event);
    void releaseFocus();
    bool isFocused() const { return m_isFocused; }
    static void gainFocusWithTarget(DisplayObject& target, TouchId id);
    static void releaseFocusWithTarget(DisplayObject& target);

    /// Each becomes a child at the origin. One with nothing to show is skipped.
    void addDisplayStates(const std::vector<DisplayState>& states);
    /// Shows that state alone. An unknown name hides them all, and throws.
    void setDisplayState(const std::string& name);
    void copyDisplayState(const std::string& existingName, const std::string& newName);
    std::optional<std::string> getDisplayState() const;
    bool hasDisplayState(const std::string& name) const { return m_states.contains(name); }
    DisplayObject& stateObject(const std::string& name) const;

    void show() { isVisible = true; }
    void hide() { isVisible = false; }

    /// While on, a widget that is left alone fades out and in, twice, to draw the eye.
    void setAttention(bool isOn);

protected:
    /// Stops counting as focused, while the finger's events keep coming here.
    void disregardFocus() { m_isFocused = false; }

private:
    void awaitPulse(int pulse);

    std::map<std::string, Handle<DisplayObject>> m_states;
    Scope m_attention;
    bool m_wantsAttention = false;
    bool m_isFocused = false;
};

/// Makes the object take every touch that reaches it, until the connection is cut.
Connection addInputBlocker(DisplayObject& object);
/// The same for touches and taps, for good.
void blockTouchesAndTaps(DisplayObject& object);

} // namespace virelle
