#pragma once

#include "ui/button/ActionZoomButton.h"

namespace virelle {

class SlicedImage;

/// One line of a nested floating menu.
struct FloatMenuEntry {
    std::string name;
    /// The key of the label's text.
    std::string label;
    std::string sprite;
    std::string soundFx;
    std::vector<FloatMenuEntry> children;
    /// In place of `label` and `name`, for an entry that toggles between two of each.
    std::function<std::string()> getLabel;
    std::function<std::string()> getName;
};

/// The round button of a FloatMenuEntry and the label beside it, both hidden at first.
class FloatMenuItem : public Group {
public:
    /// Where the button stands when it is out, and to which side (1 is left) its label lies.
    FloatMenuItem(const FloatMenuEntry& entry, double placeY, int xDirection);

    ActionZoomButton& button() const { return m_button; }
    /// Springs out of the origin, calls back, and then lets the label grow.
    void show(const std::string& text, Action arrived);
    /// Of two moves that overlap the later wins, and the earlier never calls back.
    void hide(Action gone);

private:
    void move(Tween tween);
    void setLabelText(const std::string& text);

    double m_placeY;
    int m_xDirection;
    ActionZoomButton& m_button;
    Group& m_label;
    SlicedImage& m_labelBackground;
    Text& m_text;
    Transition m_move;
};

} // namespace virelle
