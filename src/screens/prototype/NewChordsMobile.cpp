/*
 * Lays out the violin for a phone by holding one column at the middle of the screen and spreading
 * the others from it. The constructor sets the sizes for ratio 1 and keeps the body and neck
 * scales; zoom() multiplies those kept scales, so repeated zooms do not add up. The neck is scaled
 * before the strings are placed, because their spacing is read from its height, and the cells come
 * last because they need the strings.
 */
#include "screens/prototype/NewChordsMobile.h"

#include "ui/layout/Align.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

constexpr int shownColumns = 7;
/// The column that stays at the middle of the screen.
constexpr int centreColumn = 7;
constexpr int parkedColumns = 4;
constexpr double cellShare = 0.95;
constexpr double highestStringY = 0.92;
constexpr double neckCover = 0.38;

} // namespace

NewChordsMobile::NewChordsMobile() {
    const Bounds screen = screenBounds();
    const double W = screen.width();
    const double H = screen.height();

    Sprite& violin = body();
    violin.setAnchor(0.66, 0.9);
    violin.setPosition({screen.center().x, screen.bottom});
    const Size natural = violin.localBounds().size();
    violin.xScale = 1.45 * W / natural.width;
    violin.yScale = 1.6 * W / natural.width;
    m_bodyScale = {violin.xScale, violin.yScale};

    Sprite& fingerboard = neck();
    fingerboard.setAnchor(0.9, 0.5);
    fingerboard.setPosition({screen.right, screen.bottom});
    fingerboard.scaleToSize({1.28 * W, 1.23 * H});
    m_neckScale = {fingerboard.xScale, fingerboard.yScale};

    for (int column = 0; column < columnCount; ++column) {
        guideLine(column).scaleToHeight(H);
        guideLine(column).y = screen.center().y;
    }
    placeLines(W / shownColumns);
    placeStringsFrom(screen.top + highestStringY * H);
    placeCells([this](int) { return cellShare * lineGap(0, 1); },
               cellShare * (stringY(0) - stringY(1)));
}

void NewChordsMobile::zoom(std::optional<double> ratio) {
    const Bounds screen = screenBounds();
    const double W = screen.width();
    const double H = screen.height();
    const double r = ratio.value_or(1);
    // Share of the way zoomed out: ratio 1 gives 0, and -1 gives 1. At -1 a column is W / 11 wide
    // instead of W / 7 and z is 0.4, which shrinks the body to 0.7 of its kept scales.
    const double t = (1 - r) / 2;
    const double columnWidth = W / shownColumns + (W / columnCount - W / shownColumns) * t;
    const double z = 1 - 0.6 * t;

    body().xScale = m_bodyScale.x * (1 + (z - 1) * 0.5);
    body().yScale = m_bodyScale.y * (1 + (z - 1) * 0.5);
    neck().xScale = m_neckScale.x * (1 + (z - 1) * 0.25);
    neck().yScale = m_neckScale.y * (1 + (z - 1) * 0.5);
    placeLines(columnWidth);
    placeStringsFrom(screen.top + highestStringY * H * (1 - (z - 1) * 0.05));
    const double gap = stringY(0) - stringY(1);
    placeCells([columnWidth](int) { return cellShare * columnWidth; }, cellShare * gap);
    changeNotesRhythm.emit(shownColumns);
}

void NewChordsMobile::placeLines(double columnWidth) {
    const Bounds screen = screenBounds();
    for (int column = 0; column < columnCount; ++column) {
        Sprite& line = guideLine(column);
        if (column < parkedColumns) {
            line.isVisible = false;
            line.x = -screen.width();
        } else {
            line.x = screen.center().x + (column - centreColumn) * columnWidth;
        }
    }
}

void NewChordsMobile::placeStringsFrom(double highest) {
    // The neck must already have its new scale. At 1.23 H high it puts this top 0.4674 H above the
    // screen's bottom, so with the lowest string at 0.92 H the gap is about 0.129 H.
    const double top = screenBounds().bottom - neckCover * neck().boundsInParent().height();
    placeStrings(highest, (highest - top) / (stringCount - 1));
}

} // namespace virelle
