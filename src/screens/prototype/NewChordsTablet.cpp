/*
 * Sizes the violin from the screen's physical height and spaces the columns by a table of semitone
 * distances. Each step reads the one before it: the neck takes its size from the body, the lines
 * and strings take theirs from the neck, and the cells come from the lines and strings. zoom()
 * repeats that order from the scales and positions kept by the constructor, then hides columns and
 * reports how many are left.
 */
#include "screens/prototype/NewChordsTablet.h"

#include "core/Device.h"
#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"

#include <array>

namespace virelle {

namespace {

/// From the nut, in millimetres, of the first twelve semitones on a string of 306.39 mm.
constexpr std::array<double, 12> fretDistances{17.196,  33.428,  48.748,  63.208,
                                               76.857,  89.74,   101.899, 113.376,
                                               124.209, 134.434, 144.086, 153.195};
/// The neck's height in millimetres that the table is drawn against, less a margin.
constexpr double neckMillimetres = 39.6;
constexpr double neckShare = 0.9;
constexpr double nutShare = 0.9;
constexpr double unitInches = 0.45;
constexpr double bodyUnits = 11;
constexpr double cellShare = 0.95;
/// Of columns 0 to 3, those left of this share of the neck hide.
constexpr double neckEdge = 0.1;
constexpr int hideableColumns = 4;

// Counts semitones from 1, so fret(1) is the first entry, 17.196.
double fret(int semitone) {
    return fretDistances[static_cast<std::size_t>(semitone - 1)];
}

} // namespace

NewChordsTablet::NewChordsTablet() {
    const Bounds screen = screenBounds();
    const double H = screen.height();
    const auto inches = device().getScreenHeightInInch();
    // Stands for 0.45 inch when the screen's height in inches is known, so the body's 11 units
    // make 4.95 inches. On a screen 6 inches high that is 0.825 H; with no known height the body
    // takes 0.88 H.
    const double unit = inches ? H * unitInches / *inches : 0.08 * H;

    Sprite& violin = body();
    const double naturalHeight = violin.boundsInParent().height();
    violin.setAnchor(0.15, 1);
    violin.scaleToHeight(bodyUnits * unit);
    violin.setPosition({screen.left + 0.1 * screen.width(), screen.bottom + 0.02 * naturalHeight});
    m_bodyScale = {violin.xScale, violin.yScale};

    neck().setAnchor(0, 1);
    neck().x = violin.x + 0.02 * violin.boundsInParent().width();
    stretchNeck();
    m_neckX = neck().x;

    for (int column = 0; column < columnCount; ++column) {
        guideLine(column).scaleToHeight(H);
        guideLine(column).y = screen.center().y;
    }
    m_nutX = screen.left + nutShare * screen.width();
    placeLines(m_nutX);
    placeStringsAndCells();
}

void NewChordsTablet::zoom(std::optional<double> ratio) {
    const double r = ratio.value_or(0);
    // The two directions have different strengths: 1 gives 1.3, and -1 gives 0.6.
    const double z = r > 0 ? 1 + 0.3 * r : r < 0 ? 1 + 0.4 * r : 1;
    body().xScale = m_bodyScale.x * (1 + (z - 1) * 0.4);
    body().yScale = m_bodyScale.y * (1 + (z - 1) * 0.4);
    neck().x = m_neckX * (1 + (z - 1) * 0.15);
    stretchNeck();
    placeLines(m_nutX * (1 - (z - 1) * 0.05));
    placeStringsAndCells();
    m_fretActive = hideColumnsOffTheNeck();
    changeNotesRhythm.emit(m_fretActive);
}

void NewChordsTablet::stretchNeck() {
    const double bodyHeight = body().boundsInParent().height();
    neck().y = body().y - 0.025 * bodyHeight;
    neck().scaleToSize({0.95 * screenBounds().width(), 0.44 * bodyHeight});
}

void NewChordsTablet::placeLines(double nutX) {
    const double scale = neckShare * neck().boundsInParent().height() / neckMillimetres;
    // The last column takes semitone 1 and lies at nutX, and column 0 takes semitone 11, farthest
    // left. With a neck 396 high the scale is 9 a millimetre, so column 9 lies (33.428 - 17.196) *
    // 9, about 146, left of the nut.
    for (int column = 0; column < columnCount; ++column)
        guideLine(column).x = nutX - (fret(columnCount - column) - fret(1)) * scale;
}

void NewChordsTablet::placeStringsAndCells() {
    const double neckHeight = neck().boundsInParent().height();
    const double bottom = neck().y - 0.2 * neckHeight;
    const double top = neck().y - 0.8 * neckHeight;
    const double gap = (bottom - top) / (stringCount - 1);
    placeStrings(bottom, gap);
    placeCells(
        [this](int column) {
            // A cell is as wide as the gap to the column on its left; column 0 has none and
            // borrows the gap to column 1.
            return column == 0 ? cellShare * lineGap(0, 1) : lineGap(column - 1, column);
        },
        cellShare * gap);
}

int NewChordsTablet::hideColumnsOffTheNeck() {
    const double edge = neck().x + neckEdge * neck().boundsInParent().width();
    int firstShown = hideableColumns;
    for (int column = 0; column < hideableColumns; ++column) {
        // Lines run left to right by column, so once one is on the neck the later ones are too. If
        // none of the first four is, firstShown stays 4 and seven columns show.
        if (guideLine(column).x >= edge) {
            firstShown = column;
            break;
        }
    }
    for (int column = 0; column < columnCount; ++column)
        showColumn(column, column >= firstShown);
    return columnCount - firstShown;
}

} // namespace virelle
