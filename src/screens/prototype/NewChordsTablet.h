#pragma once

#include "screens/prototype/NewChordsLayout.h"

namespace virelle {

/// The tablet's drawing: a violin of true size on the screen, its columns spaced as the semitones
/// of a real string. Zooming in hides the first columns where the neck leaves the screen.
class NewChordsTablet : public NewChordsLayout {
public:
    NewChordsTablet();

    /// From -1 (smaller) to 1 (larger).
    void zoom(std::optional<double> ratio) override;

    int fretActive() const { return m_fretActive; }

private:
    void stretchNeck();
    void placeLines(double nutX);
    void placeStringsAndCells();
    /// Answers the number of columns shown.
    int hideColumnsOffTheNeck();

    Point m_bodyScale;
    double m_neckX = 0;
    double m_nutX = 0;
    int m_fretActive = columnCount;
};

} // namespace virelle
