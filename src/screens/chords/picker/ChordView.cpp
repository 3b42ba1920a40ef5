/*
 * Builds the diagram once, in the constructor, from lines, fret numbers, finger dots and marks
 * above the grid. Positions are counted in cells around the group's origin. fretShift() picks the
 * window of frets, and the grid, the numbers and the fingers must all use that same shift to
 * agree. The parts are kept in three lists so that setState() can restyle them without a rebuild.
 */
#include "screens/chords/picker/ChordView.h"

#include "core/Device.h"
#include "screens/instrument/StringLine.h"
#include "ui/Palette.h"
#include "ui/widget/Widget.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

// In design units.
constexpr double cellSize = 26;
constexpr double lineWidth = 2;
constexpr double fretNumberGap = 15;
constexpr double markGap = 16;

constexpr double nutOfLine = 3;
constexpr Color inactiveColor = Color::rgb(158, 159, 156);

double cells(double count) {
    return count * cellSize * deviceScale;
}

// The four strings stand at -1.5, -0.5, 0.5 and 1.5 cells.
double xOfString(std::size_t string) {
    return cells(static_cast<double>(string) - (violinStringCount - 1) / 2.0);
}

/// Line 0 is the top one; row n lies between lines n - 1 and n.
double yOfLine(double line) {
    return cells(line - ChordView::maxRow / 2.0);
}

// Takes rows from 1: row 1 lies 3 cells above the origin and row 7 lies 3 below it.
double yOfRow(int row) {
    return yOfLine(row - 0.5);
}

/// Even, so that the numbered rows stay the odd ones.
int fretShift(const ChordNotes& notes) {
    // An empty stop sorts below any number, so it wins only when no string is played, which gives
    // 0. A highest stop of 10 lies 3 beyond the 7 rows and shifts by 4: the rows then stand for 5
    // to 11, and that finger lands in row 6.
    const int beyond = std::max(0, std::ranges::max(notes).value_or(0) - ChordView::maxRow);
    return beyond + beyond % 2;
}

} // namespace

ChordView::ChordView(const ChordNotes& notes) {
    const int shift = fretShift(notes);
    addGrid(shift);
    addFretNumbers(shift);
    for (std::size_t string = 0; string < notes.size(); ++string) {
        // An empty stop does not compare greater than 0, so an unplayed string joins the open one
        // in the other branch, marked "x" where the open one gets "0".
        if (const auto& stop = notes[string]; stop > 0)
            addFinger(xOfString(string), *stop - shift);
        else
            addMarkAbove(xOfString(string), stop ? "0" : "x");
    }
    // Comes last, since it colours just the parts already in the lists.
    setState(false);
}

double ChordView::sizeW() {
    return cells(4.5);
}

double ChordView::sizeH() {
    return cells(8);
}

void ChordView::setState(bool isActive) {
    m_isActive = isActive;
    const Color color = isActive ? palette::blue : inactiveColor;
    for (Rectangle* line : m_lines)
        line->color = color;
    for (Text* text : m_texts)
        text->color = color;
    for (Widget* marker : m_markers)
        marker->setDisplayState(isActive ? "active" : "inActive");
}

void ChordView::addGrid(int shift) {
    // In whole pixels, or some lines would come out thicker than others.
    const double thickness = std::max(1.0, std::round(lineWidth * deviceScale));
    for (std::size_t string = 0; string < violinStringCount; ++string) {
        m_lines.push_back(
            &add<Rectangle>({.x = xOfString(string), .width = thickness, .height = cells(maxRow)}));
    }
    for (int line = 0; line <= maxRow; ++line) {
        // The thick line is the nut, so a window that has moved up the neck has none.
        const bool isNut = line == 0 && shift == 0;
        // One thickness wider than the span of the strings, to reach the outer edges of the first
        // and last.
        m_lines.push_back(&add<Rectangle>({.y = yOfLine(line),
                                           .width = cells(violinStringCount - 1) + thickness,
                                           .height = isNut ? nutOfLine * thickness : thickness}));
    }
}

void ChordView::addFretNumbers(int shift) {
    for (int row = 1; row <= maxRow; row += 2) {
        m_texts.push_back(&add<Text>({.text = std::to_string(row + shift),
                                      .fontSize = 16 * deviceScale,
                                      .x = xOfString(0) - fretNumberGap * deviceScale,
                                      .y = yOfRow(row),
                                      .anchorX = 0.8}));
    }
}

void ChordView::addFinger(double stringX, int row) {
    auto& marker = add<Widget>(Widget::NoTouch);
    // The keys must match the names that setState() asks for.
    marker.addDisplayStates(
        {{"inActive", Sprite::Options{.name = "note_in_chord_off.png", .height = cells(0.7)}},
         {"active", Sprite::Options{.name = "chord_key_signature.png", .height = cells(0.8)}}});
    marker.setPosition({stringX, yOfRow(row)});
    m_markers.push_back(&marker);
}

void ChordView::addMarkAbove(double stringX, const std::string& mark) {
    m_texts.push_back(&add<Text>({.text = mark,
                                  .font = Font::SystemBold,
                                  .fontSize = 18 * deviceScale,
                                  .x = stringX,
                                  .y = yOfLine(0) - markGap * deviceScale}));
}

} // namespace virelle
