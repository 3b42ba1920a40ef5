#pragma once

#include "engine/display/Group.h"

namespace virelle {

class Rectangle;
class Text;

/// The ivory card that a song or a file is shown on, with its title. It darkens under a finger and
/// leaves the touch to the list. Its origin is at the row's left edge, half-way down.
class RowCard : public Group {
public:
    /// In dp, from the row's sides and from its top and bottom.
    static constexpr double sideMargin = 10;
    static constexpr double endMargin = 3;

    virtual void setSelected(bool isSelected);

protected:
    /// A title wider than its room glides back and forth.
    RowCard(Size rowSize, const std::string& title, double titleWidth);

    /// The second line, under the title.
    Text& addSubtitle(const std::string& text);

private:
    Text& addTitle(const std::string& title, double titleWidth);
    void paint();

    Rectangle& m_card;
    Text& m_title;
    Handle<Text> m_subtitle;
    bool m_isSelected = false;
    bool m_isPressed = false;
};

} // namespace virelle
