#pragma once

#include "ui/button/Button.h"

namespace virelle {

class Circle;

/// A round floating button that ripples at each press. In an open menu its icon gives way to
/// another by a half turn, and a label appears to its left.
class FloatActionButton : public Button {
public:
    struct Options {
        Visual normalIcon;
        /// Shown while the menu is open.
        Visual actionIcon;
        double sizeRatio = 1;
        Color backgroundColor;
        Color iconColor;
        Color disabledBackgroundColor = Color::black(0.12);
        Color disabledIconColor = Color::black(0.26);
        /// Of the ripple.
        Color focusedColor = Color::grey(0.388);
        double iconXOffset = 0;
        double iconYOffset = 0;
        std::string label;
        Color labelColor = Color::grey(0.4);
        /// The label only fades; otherwise it also slides.
        bool labelLocked = false;
        /// The label stands right of the disc instead of left.
        bool labelOnRight = false;
    };

    explicit FloatActionButton(const Options& options);

    Signal<> performAction;

    bool isEnabled() const { return m_isEnabled; }
    void setEnabled(bool isEnabled);
    void setNormalState();
    void setDisabledState();
    void onPressWithEffect();
    void setActionStateWithRotateEffect();
    void setNormalStateWithRotateEffect();

protected:
    void onTouchIn(const TouchEvent&) override { onPressWithEffect(); }
    bool perform(const TouchEvent& event) override;

private:
    DisplayObject& addIcon(const Visual& icon);
    void addLabel();
    void tint(Color disc, Color icon);
    double hiddenLabelY() const;

    Options m_options;
    Sprite& m_disc;
    Circle& m_ripple;
    DisplayObject& m_normalIcon;
    Handle<DisplayObject> m_actionIcon;
    Handle<Group> m_label;
    bool m_isEnabled = true;
};

} // namespace virelle
