#pragma once

#include "engine/display/Group.h"

#include <string>

namespace virelle {

/// The player's stars and score, over a rank title between two laurel branches. The score stands
/// on the origin.
class LeaderboardScoreFeatureGroup : public Group {
public:
    struct Options {
        int scoreViolin = 0;
        double starViolin = 0;
        /// A title that would carry the laurels beyond this is set smaller.
        double maxWidth = 0;
    };

    explicit LeaderboardScoreFeatureGroup(const Options& options);

    /// The first three ranks get their cup or medal beside the title.
    void updateRankTitle(int rank, const std::string& title);
    void hideRankTitle();

private:
    void addStars(double earned);
    void addLaurels(double titleWidth);

    double m_maxWidth;
    Group& m_footer;
};

} // namespace virelle
