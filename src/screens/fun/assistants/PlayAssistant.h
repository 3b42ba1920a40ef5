#pragma once

#include "engine/display/Group.h"
#include "engine/time/Transitions.h"

namespace virelle {

class AssistantSwitch;
class Ui;
struct Assistant;

/// The column of the four assistants' toggles at the side of the screen. It only reports; the host
/// applies the switches.
class PlayAssistant : public Group {
public:
    explicit PlayAssistant(Ui& ui);

    /// An assistant is now on, or off.
    Signal<const Assistant&, bool> assistantMode;
    Signal<> helpAssistant;

    /// Stands at the right edge for the left hand, else at the left one.
    void reconfigPosition(bool isLeftHanded);
    /// Tucks the column away, or brings it back, unless it is locked.
    void transition();
    /// Locking tucks it away with every assistant off. Unlocking always brings it in.
    void setEnabled(bool isEnabled);

private:
    enum class State { Show, Hide, Locked };

    void slideTo(State state);
    double restX() const;

    DisplayObject& m_background;
    std::vector<AssistantSwitch*> m_switches;
    State m_state = State::Show;
    Transition m_slide;
};

} // namespace virelle
