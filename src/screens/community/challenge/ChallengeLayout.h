#pragma once

#include "engine/graphics/Geometry.h"

namespace virelle {

/// Where the parts of the challenge page lie: the leaderboard on the right, and all else in the
/// column to its left. The page is laid out in mdp, then scaled as a whole to fill the screen.
struct ChallengeLayout {
    static ChallengeLayout forScreen(Size screen);

    double scale = 1;
    /// Before scaling, as is all that follows.
    Size page;
    /// What shows of the two panels at rest. They reach on past the bottom edge.
    Bounds leaderboard;
    Bounds rewards;
    double columnWidth = 0;
    double titleY = 0;
    double authorY = 0;
    double actionRowY = 0;

    /// The point on the column's axis at that share of the way from the author to the bottom.
    Point belowAuthor(double share) const {
        return {columnWidth / 2, authorY + share * (page.height - authorY)};
    }
};

} // namespace virelle
