#pragma once

#include "engine/display/Group.h"

namespace virelle {

class Online;
struct LeaderboardRecord;

/// One player on the leaderboard card: rank, avatar, name and score. Its origin is its top left.
class LeaderboardRow : public Group {
public:
    LeaderboardRow(Online& online, const LeaderboardRecord& record, int rank, Size size);
};

} // namespace virelle
