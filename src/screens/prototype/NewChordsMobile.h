#pragma once

#include "screens/prototype/NewChordsLayout.h"

namespace virelle {

/// The phone's drawing: a large body at the left, seven columns across the screen, the first four
/// parked beyond its left edge.
class NewChordsMobile : public NewChordsLayout {
public:
    NewChordsMobile();

    /// From 1, seven columns a screen, to -1, eleven.
    void zoom(std::optional<double> ratio) override;

private:
    void placeLines(double columnWidth);
    void placeStringsFrom(double highest);

    Point m_bodyScale;
    Point m_neckScale;
};

} // namespace virelle
