#pragma once

#include "engine/base/Callback.h"
#include "engine/display/Group.h"
#include "engine/time/Easing.h"

#include <string>

namespace virelle {

class Container;
class PopupBg;
class Rectangle;
class Sprite;
class TableRow;
class TableView;

/// A field that shows one of several labels, and unfolds into a list of them when it is tapped. Its
/// origin is the centre of the field, where the first item lies next to it in either direction.
class DropDownMenu : public Group {
public:
    enum class Direction { Down, Up };

    struct Options {
        double width = 0;
        /// Of the field, and of each row.
        double height = 0;
        std::vector<std::string> labels;
        std::size_t chosen = 0;
        Direction direction = Direction::Down;
        /// Between the open list and its frame.
        double padding = 0;
        double maxHeight = 0;
        double fontSize = 0;
    };

    explicit DropDownMenu(const Options& options);

    /// It has closed on another item than it opened on. With that item's place among the labels.
    Signal<std::size_t> changed;

    /// Neither of these does anything while the menu is moving.
    void show();
    void hide();
    void showHideMenu();

private:
    bool opensUp() const { return m_options.direction == Direction::Up; }
    /// Turns an item's place into its row, and back.
    std::size_t rowOf(std::size_t index) const;
    double listHeight() const;
    /// The scroll position that brings the focused row into the field.
    double closedPosition() const;

    void addList();
    void drawRow(TableRow& row) const;
    void choose(std::size_t row);
    void animate(double toOpenness, Easing easing, Action done);
    /// From 0, closed, to 1, open.
    void reAlign(double openness);
    void setState(bool isOpened, bool isMoving);

    Options m_options;
    PopupBg& m_frame;
    Container& m_window;
    Sprite& m_arrow;
    /// Lies over the field, and keeps touches from a list that is not wide open.
    Rectangle& m_cover;
    Handle<TableView> m_tableView;
    std::size_t m_focusRow;
    std::size_t m_rowAtOpening;
    double m_yStartShow = 0;
    bool m_isOpened = false;
    bool m_isMoving = false;
};

} // namespace virelle
