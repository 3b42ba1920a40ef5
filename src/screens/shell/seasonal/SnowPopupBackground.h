#pragma once

#include "engine/display/Group.h"

#include <optional>

namespace virelle {

class Random;

/// A snowy ground for the foot of a popup at Christmas: snow mounds, pines, two reindeer and a few
/// loose flakes, scaled to the width asked for. Its origin is the middle of the ground line's
/// bottom edge, so the caller stands it on the line it belongs to. It takes no touches.
///
///     auto& ground = card.add<SnowPopupBackground>(platform.random, {.width = 0.9 * screenWidth});
class SnowPopupBackground : public Group {
public:
    struct Options {
        double width = 0;
        /// Tints the ground line and every picture; without it the line is white.
        std::optional<Color> color;
        /// The result popups have a tree layout of their own.
        bool isResultPopup = false;
    };

    SnowPopupBackground(Random& random, const Options& options);

private:
    /// A picture standing on its bottom edge: x and height in dp, the bottom in content units.
    struct Piece {
        const char* image;
        double x;
        double height;
        double bottom;
        bool isLeftAnchored = false;
        bool isMirrored = false;
    };

    void addPiece(const Piece& piece);
    void addFlakes(Random& random);

    Color m_tint;
};

} // namespace virelle
