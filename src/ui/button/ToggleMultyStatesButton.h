#pragma once

#include "ui/button/Button.h"

namespace virelle {

/// A button that steps through a cycle of named states.
class ToggleMultyStatesButton : public Button {
public:
    struct Options {
        std::vector<DisplayState> active;
        Visual disabled;
    };

    explicit ToggleMultyStatesButton(const Options& options);

    /// With the name of the state that a press has led to.
    Signal<const std::string&> toggle;

    const std::string& getState() const { return m_stateNames[m_currentIndex]; }
    void setState(const std::string& name);
    void setStateByIndex(std::size_t index);
    void setEnabled(bool isEnabled);

protected:
    bool perform(const TouchEvent& event) override;

private:
    std::vector<std::string> m_stateNames;
    std::size_t m_currentIndex = 0;
    bool m_isEnabled = true;
};

} // namespace virelle
