#pragma once

#include "engine/graphics/Geometry.h"
#include "screens/instrument/NoteGrid.h"

#include <array>

namespace virelle {

/// Where the parts of the fingerboard lie at one zoom, as a right-handed player sees them.
struct BoardLayout {
    static constexpr std::size_t bandCount = 12;

    struct String {
        double y = 0;
        double thickness = 0;
    };
    /// One semitone's stretch of the neck.
    struct Band {
        Point center;
        Size size;
    };

    /// Lowest first, which is at the bottom.
    std::array<String, NoteGrid::stringCount> strings;
    /// From the right, where the highest column lies.
    std::array<Band, bandCount> bands;
    double buttonSize = 0;
    /// The key button's place, the point of its width that lies there, and its scale.
    Point keyPosition;
    double keyAnchorX = 0.5;
    Point keyScale{1, 1};

    /// Lays the bands side by side from that edge leftwards, in a real string's proportions.
    /// `span` is the width of the seven semitones next to the nut.
    void spreadBands(double rightEdge, double span);
    /// How many bands have their centre on screen.
    int numNoteCols() const;
};

} // namespace virelle
