#pragma once

#include "engine/display/Group.h"

namespace virelle {

/// The player's rank among their friends for one song, on a badge.
class TopHighScoreIcon : public Group {
public:
    struct Options {
        std::string songId;
        /// From the user's rank table. With none, the player is first.
        std::optional<int> myRank;
    };

    explicit TopHighScoreIcon(const Options& options);

    /// With the song's id.
    Signal<const std::string&> onClickIconRankNumber;
};

} // namespace virelle
