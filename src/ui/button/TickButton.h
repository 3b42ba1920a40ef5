#pragma once

#include "ui/button/Button.h"

namespace virelle {

/// A check box. It signals nothing: its host reads it.
class TickButton : public Button {
public:
    TickButton();

    bool isActive() const { return m_tick.isVisible; }
    /// Ticks or unticks it, as a press does.
    void performAction();

protected:
    bool perform(const TouchEvent& event) override;

private:
    void showTicked(bool isTicked);

    Rectangle& m_box;
    Sprite& m_tick;
};

} // namespace virelle
