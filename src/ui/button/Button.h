#pragma once

#include "engine/time/Timers.h"
#include "ui/widget/Widget.h"

namespace virelle {

/// The press, drag and release rules of every button. A subclass gives it a look through
/// `onTouchIn` and `onTouchOut`, and a result through `perform`.
class Button : public Widget {
public:
    using TouchListener = std::function<void(const TouchEvent&)>;
    static constexpr Milliseconds defaultTouchDelay = 500ms;

    explicit Button(Milliseconds touchDelay = defaultTouchDelay);

    /// After an action, presses are refused for this long.
    Milliseconds touchDelay;
    /// Hears each accepted press. With one, a short drag cancels the press, on the button or off.
    TouchListener touchEventListener;
    /// Kept for hosts: the buttons themselves are silent.
    std::string soundFx;
    bool noSound = false;

    bool onPress(const TouchEvent& event) override;
    bool onDrag(const TouchEvent& event) override;
    bool onRelease(const TouchEvent& event) override;

protected:
    virtual void onTouchIn(const TouchEvent&) {}
    /// The press is over, with or without an action.
    virtual void onTouchOut(const TouchEvent&) {}
    /// A release inside, after `onTouchOut`. Answers whether it takes the touch.
    virtual bool perform(const TouchEvent&) { return false; }

private:
    Timer m_rest;
};

} // namespace virelle
