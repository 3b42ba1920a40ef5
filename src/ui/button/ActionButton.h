#pragma once

#include "ui/button/Button.h"

namespace virelle {

/// A button that changes its face while pressed, and acts at the release itself.
class ActionButton : public Button {
public:
    struct Options {
        Visual normal;
        Visual active;
        Visual disabled;
        std::string text;
        Font font = Font::System;
        double fontSize = 20;
        Color textColor;
        Visual label;
        Milliseconds touchDelay = defaultTouchDelay;
    };

    explicit ActionButton(const Options& options);

    /// With the point of the release.
    Signal<Point> performAction;

    /// Run when the button is pressed while disabled.
    Action disabledSound;
    /// Cleared after the next action.
    bool inTutorial = false;

    bool isEnabled() const { return m_isEnabled; }
    void setEnabled(bool isEnabled);
    Text* text() const { return m_text; }
    DisplayObject* label() const { return m_label; }

protected:
    void onTouchIn(const TouchEvent& event) override;
    void onTouchOut(const TouchEvent& event) override;
    bool perform(const TouchEvent& event) override;

private:
    Text* m_text = nullptr;
    DisplayObject* m_label = nullptr;
    bool m_isEnabled = true;
};

} // namespace virelle
