#pragma once

#include "ui/floating/FloatActionButton.h"

namespace virelle {

struct FloatMenuButtonSpec {
    Visual normalIcon;
    Visual actionIcon;
    Color backgroundColor;
    double iconXOffset = 0;
    double iconYOffset = 0;
    std::string label;
    /// Run 200 ms after the button is pressed in the open menu, which stays open.
    Action action;
};

/// A floating menu. At rest only its first button shows; pressing that dims the screen and brings
/// out the others with their labels. Its own origin belongs at the screen's corner.
class FloatButtonManagerViolin : public Group {
public:
    struct Options {
        /// Of the first button.
        double x = 0;
        double y = 0;
        /// 1 stacks the other buttons down the screen, -1 up.
        int yDirection = 1;
        Color focusedColor = FloatActionButton::Options{}.focusedColor;
        /// The labels stand right of the buttons, for a menu at the left edge.
        bool reverse = false;
        std::vector<FloatMenuButtonSpec> buttons;
    };

    explicit FloatButtonManagerViolin(const Options& options);

    /// An opening has begun.
    Signal<> openMenu;
    /// A tap on the dimmed screen has closed the menu without a choice.
    Signal<> closedWithoutChoice;

    /// From the start of an opening to the start of a closing.
    bool isOpened() const { return m_isOpened; }
    /// Ignored while the menu moves or is open.
    void show(Action done = {});
    /// Waits for an opening to end; ignored during a closing.
    void hide(Action done = {});
    void transition(Action done = {});
    /// Hides the menu only if it is open.
    void closeMenu(Action done = {});

    /// For a closed menu.
    void moveButton(std::optional<double> newX, std::optional<double> newY = {});
    Point getButtonPosition() const { return m_buttons.front()->position(); }

private:
    void addButton(const FloatMenuButtonSpec& spec, const Options& options);
    double restY(std::size_t index) const;
    /// Calls `then` when the last button has arrived.
    void slide(std::size_t index, double toY, double toAlpha, const Action& then);

    int m_yDirection;
    double m_firstY;
    Rectangle& m_overlay;
    std::vector<FloatActionButton*> m_buttons;
    /// The callbacks of the closings that were asked for during the opening.
    std::vector<Action> m_waitingCloses;
    bool m_isOpened = false;
    bool m_isMoving = false;
};

} // namespace virelle
