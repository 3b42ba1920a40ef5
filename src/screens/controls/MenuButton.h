#pragma once

#include "engine/display/Group.h"
#include "ui/layout/Align.h"

namespace virelle {

class ActionZoomButton;
enum class Hand;

/// The button that opens the control panel, on a tab that juts from an edge of the screen.
class MenuButton : public Group {
public:
    /// The tab hangs from the hand's side, near the top, or from the top or bottom, near that side.
    enum class Edge { Side, Top, Bottom };

    MenuButton();

    Signal<> performAction;

    void place(Hand hand, Edge edge);
    /// Where the instrument picker belongs: under the button, or else beside it.
    Edges neighbourPlace(Hand hand, Edge edge) const;

private:
    DisplayObject& m_tab;
    ActionZoomButton& m_button;
};

} // namespace virelle
