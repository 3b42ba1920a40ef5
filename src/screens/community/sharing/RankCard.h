#pragma once

#include "engine/display/Group.h"

namespace virelle {

class Online;
struct LeaderboardRecord;

/// One player's card in a rank picture, centred on its origin and measured in the picture's pixels.
class RankCard : public Group {
public:
    enum class Style {
        /// The player alone, in first place or in any other.
        Winner,
        Single,
        /// The player between two others, and those two. These carry their rank on a badge.
        Own,
        Up,
        Down,
    };

    RankCard(Online& online, const LeaderboardRecord& record, int rank, Style style);

private:
    struct Look;

    static const Look& lookOf(Style style);
    void addFace(const Look& look);
    void addNameAndScore(const Look& look, const std::string& name, int score);
    void addStars(const Look& look, double earned);
    void addBadge(const Look& look, int rank);
};

} // namespace virelle
