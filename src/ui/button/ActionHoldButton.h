#pragma once

#include "ui/widget/Widget.h"

namespace virelle {

/// A button that is down for as long as a finger is on it, even one that slid there.
class ActionHoldButton : public Widget {
public:
    struct Options {
        Visual normal;
        Visual active;
        Visual disabled;
    };

    explicit ActionHoldButton(const Options& options);

    Signal<> held;
    Signal<> released;
    /// A release on the button, with the time since it last went down.
    Signal<Milliseconds> performAction;

    bool onPress(const TouchEvent& event) override;
    bool onDrag(const TouchEvent& event) override;
    bool onRelease(const TouchEvent& event) override;

private:
    void letGo();

    Milliseconds m_pressTime{0};
};

} // namespace virelle
