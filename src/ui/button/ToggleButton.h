#pragma once

#include "ui/button/Button.h"

namespace virelle {

/// An on/off switch.
///
///     auto& sound = row.add<ToggleButton>({.inactive = "off.png", .active = "on.png"});
///     sound.setState(settings.hasSound);
///     sound.toggle.connect(*this, [this](bool isOn) { setSound(isOn); });
class ToggleButton : public Button {
public:
    struct Options {
        Visual inactive;
        Visual active;
        Visual disabled;
        std::string text;
        std::optional<double> fontSize;
        Visual label;
        Milliseconds touchDelay = defaultTouchDelay;
    };

    explicit ToggleButton(const Options& options);

    /// The player has flipped it, to that state.
    Signal<bool> toggle;

    /// Unlike `setEnabled`, this leaves the look alone.
    bool isEnabled = true;

    bool getState() const { return m_isActive; }
    /// Signals nothing.
    void setState(bool isActive);
    /// Needs the "disabled" face.
    void setEnabled(bool enabled);
    Text* text() const { return m_text; }

protected:
    bool perform(const TouchEvent& event) override;

private:
    Text* m_text = nullptr;
    bool m_isActive = false;
};

} // namespace virelle
