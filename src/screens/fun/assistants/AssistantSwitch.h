#pragma once

#include "engine/display/Group.h"
#include "engine/time/Timers.h"
#include "engine/time/Transitions.h"

namespace virelle {

class Sprite;
class Text;
class ToggleButton;
class Ui;
struct Assistant;

/// One assistant's toggle. When it is pressed, a label with its name, its state and a help button
/// slides out from behind it for a few seconds.
class AssistantSwitch : public Group {
public:
    /// `scale` is that of the toggle's pictures.
    AssistantSwitch(Ui& ui, const Assistant& assistant, double scale);

    /// The assistant is now on, or off.
    Signal<bool> switched;
    Signal<> helpAssistant;

    double toggleHeight() const { return m_toggleHeight; }
    /// Disabling also switches the assistant off.
    void setEnabled(bool isEnabled);
    /// Keeps the label readable in a mirrored column.
    void setMirrored(bool isMirrored);

private:
    void addLabel();
    void onToggle();
    void report();
    void transitionShow();
    void transitionHide(Milliseconds time, Easing easing, Action then = {});
    std::string getTextFromButtonState() const;

    Ui& m_ui;
    const Assistant& m_assistant;
    ToggleButton& m_toggle;
    double m_toggleHeight;
    Group* m_label = nullptr;
    Sprite* m_background = nullptr;
    Text* m_text = nullptr;
    DisplayObject* m_helpButton = nullptr;
    bool m_isOn = false;
    bool m_isLabelOpen = false;
    Transition m_slide;
    Timer m_autoHide;
};

} // namespace virelle
