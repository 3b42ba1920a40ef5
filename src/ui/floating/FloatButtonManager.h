#pragma once

#include "ui/floating/FloatMenuItem.h"

namespace virelle {

/// A floating menu with sub-menus: a round button at the origin, out of which the entries of one
/// level at a time spring in a column.
class FloatButtonManager : public Group {
public:
    enum class State { Menu, Close, Back };

    struct Options {
        std::vector<FloatMenuEntry> entries;
        /// The text for a label's key, asked for each time that the label is shown.
        std::function<std::string(const std::string&)> labelText;
        /// 1 puts the labels to the left and stacks the entries downwards.
        int xDirection = 1;
        int yDirection = 1;
    };

    explicit FloatButtonManager(const Options& options);

    Signal<> opened;
    Signal<> closed;
    /// An entry without children was pressed, and the menu has closed. It gives the entry's name.
    Signal<const std::string&> chosen;
    /// The button of the named entry has come out, or gone in.
    Signal<const std::string&, ActionZoomButton&> showButton;
    Signal<const std::string&, ActionZoomButton&> hideButton;

    /// What a press on the menu button will do.
    State state() const { return m_state; }
    void openMenu(Action done = {});
    void closeMenu(Action done = {});

private:
    using Level = std::vector<FloatMenuEntry>;

    void setMenuState(State state);
    void onMenuButton();
    void onEntry(const FloatMenuEntry& entry);
    FloatMenuItem& itemFor(const Level& level, std::size_t index);
    /// These two are for the level at the end of the path.
    void showButtons(const Action& done = {});
    void hideButtons(const Action& done);
    void finishMove(const Action& done);

    Options m_options;
    ActionZoomButton& m_menuButton;
    Widget& m_icon;
    /// From the top level to the one that is out; empty while the menu is closed.
    std::vector<const Level*> m_path;
    std::map<const FloatMenuEntry*, FloatMenuItem*> m_items;
    State m_state = State::Menu;
};

} // namespace virelle
