#pragma once

#include "engine/display/Container.h"
#include "engine/time/Transitions.h"
#include "music/Instrument.h"

namespace virelle {

class ActionButton;
class AnimatedSprite;

/// The three buttons that slide into a selected row, each to preview one part. They start out of
/// sight to the right.
class InstrumentButtons : public Container {
public:
    /// In dp.
    static constexpr double totalWidth = 207;

    struct Options {
        double right = 0;
        double height = 0;
        /// The violin's button works in any case.
        PerInstrument<bool> isAvailable;
    };

    explicit InstrumentButtons(const Options& options);

    Signal<Instrument> pressed;

    void slideIn(Milliseconds time);
    void slideBack(Milliseconds time);
    bool isSlidingBack() const { return !m_isIn && m_sliding.isRunning(); }
    /// Shows which part is playing.
    void mark(Instrument instrument);

    ActionButton& button(Instrument instrument) const { return *m_buttons[instrument]; }

private:
    void addButton(Instrument instrument, double left, bool isEnabled);
    void slide(bool isIn, Milliseconds time, Easing easing);

    Group& m_tray;
    PerInstrument<ActionButton*> m_buttons;
    PerInstrument<AnimatedSprite*> m_markers;
    Transition m_sliding;
    bool m_isIn = false;
};

} // namespace virelle
