/*
 * Builds the fingerboard out of sprites and lays a transparent rectangle over each crossing of a
 * string and a guide line. Those rectangles serve both as the cells others can reach through
 * cell() and as the areas for the hit test. placeCells reads the positions of the lines and
 * strings, so both have to be placed before it runs, and again after either has moved.
 */
#include "screens/prototype/NewChordsLayout.h"

#include "engine/display/Rectangle.h"
#include "screens/prototype/NoteSprites.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

constexpr double unlitString = 0.2;

// Cells are stored string by string: string 1, column 2 has the index columnCount + 2.
std::size_t cellIndex(FretCell cell) {
    return static_cast<std::size_t>(cell.string * FretCell::columnCount + cell.column);
}

} // namespace

NewChordsLayout::NewChordsLayout()
    : m_body(add<Sprite>("body2.png")), m_neck(add<Sprite>("neck_.png")),
      m_notesGroup(add<Group>()) {
    for (auto& line : m_guideLines)
        line = &add<Sprite>("guide_line.png");
    for (int string = 0; string < stringCount; ++string) {
        m_strings[string] = &add<Sprite>(noteSprites[string].string);
        m_strings[string]->alpha = unlitString;
    }
    // The group was added before the lines and strings, and would otherwise lie beneath them.
    m_notesGroup.toFront();
    for (int string = 0; string < stringCount; ++string) {
        for (int column = 0; column < columnCount; ++column) {
            auto& cell = m_notesGroup.add<Rectangle>({.color = Color::white()});
            cell.alpha = 0;
            m_cells[cellIndex({string, column})] = &cell;
        }
    }
}

Rectangle& NewChordsLayout::cell(FretCell cell) const {
    return *m_cells[cellIndex(cell)];
}

double NewChordsLayout::stringY(int string) const {
    return m_strings[string]->y;
}

double NewChordsLayout::stringHeight(int string) const {
    return m_strings[string]->boundsInParent().height();
}

std::optional<FretCell> NewChordsLayout::checkHit(Point content) const {
    const Point point = contentToLocal(content);
    for (int string = 0; string < stringCount; ++string) {
        for (int column = 0; column < columnCount; ++column) {
            const Rectangle& area = cell({string, column});
            const Size size = area.localBounds().size();
            // An area's position is its centre, so a cell 80 wide at x 200 reaches from 160 to
            // 240. The edges count as inside, and a touch on a shared edge goes to the cell
            // searched first. The width test keeps out cells without a size, which a touch exactly
            // on their centre would otherwise hit.
            if (std::abs(point.x - area.x) <= size.width / 2 &&
                std::abs(point.y - area.y) <= size.height / 2 && size.width > 0)
                return FretCell{string, column};
        }
    }
    return std::nullopt;
}

void NewChordsLayout::placeStrings(double bottom, double gap) {
    const Bounds screen = screenBounds();
    for (int string = 0; string < stringCount; ++string) {
        Sprite& line = *m_strings[string];
        line.scaleToWidth(screen.width());
        // String 0 lies at bottom and the others above it: with bottom 900 and a gap of 100,
        // string 2 is at 700.
        line.setPosition({screen.center().x, bottom - string * gap});
    }
}

void NewChordsLayout::placeCells(const std::function<double(int column)>& width, double height) {
    for (int string = 0; string < stringCount; ++string) {
        for (int column = 0; column < columnCount; ++column) {
            Rectangle& area = cell({string, column});
            area.setSize({width(column), height});
            area.setPosition({m_guideLines[column]->x, m_strings[string]->y});
        }
    }
}

void NewChordsLayout::showColumn(int column, bool isShown) {
    m_guideLines[column]->isVisible = isShown;
    for (int string = 0; string < stringCount; ++string)
        cell({string, column}).isVisible = isShown;
}

double NewChordsLayout::lineGap(int from, int to) const {
    // The result is signed: lines at 120 and 300 give 180, and -180 when the arguments are
    // swapped.
    return m_guideLines[to]->x - m_guideLines[from]->x;
}

} // namespace virelle
