#pragma once

#include "engine/display/Group.h"
#include "screens/prototype/rules/FretCell.h"
#include "screens/prototype/rules/RhythmEvents.h"

#include <array>
#include <functional>

namespace virelle {

class Rectangle;
class Sprite;

/// The prototype's drawing of a violin: body, neck, eleven column lines and four strings, with an
/// unseen touch cell on each string at each line. Phone and tablet place them their own way, and
/// both zoom.
class NewChordsLayout : public Group, public RhythmBoard {
public:
    static constexpr int columnCount = FretCell::columnCount;
    static constexpr int stringCount = FretCell::stringCount;

    /// After each zoom: how many columns show, counted from the right.
    Signal<int> changeNotesRhythm;

    /// Rescales the drawing. Without a ratio, or at 0, the phone takes 1 and the tablet 0.
    virtual void zoom(std::optional<double> ratio) = 0;
    /// The cell under a point of the content, shown or not. A gap between cells has none.
    std::optional<FretCell> checkHit(Point content) const;

    Sprite& body() const { return m_body; }
    Sprite& neck() const { return m_neck; }
    Sprite& guideLine(int column) const { return *m_guideLines[column]; }
    Sprite& string(int string) const { return *m_strings[string]; }
    Rectangle& cell(FretCell cell) const;

    double stringY(int string) const override;
    double stringHeight(int string) const override;

protected:
    NewChordsLayout();

    /// The highest string lowest on screen, `gap` apart.
    void placeStrings(double bottom, double gap);
    void placeCells(const std::function<double(int column)>& width, double height);
    void showColumn(int column, bool isShown);
    /// The columns' distance from each other at the nut, as a hand feels it.
    double lineGap(int from, int to) const;

private:
    Sprite& m_body;
    Sprite& m_neck;
    std::array<Sprite*, columnCount> m_guideLines{};
    std::array<Sprite*, stringCount> m_strings{};
    /// String by string, column by column.
    Group& m_notesGroup;
    std::array<Rectangle*, columnCount * stringCount> m_cells{};
};

} // namespace virelle
