#pragma once

#include "online/community/LeaderboardData.h"

#include <optional>
#include <string>

namespace virelle {

/// The player's row of a list, with the rows just above and below it.
struct RecordSet {
    LeaderboardRecord me;
    std::optional<LeaderboardRecord> rightUp;
    std::optional<LeaderboardRecord> rightDown;
};

/// All that a rank picture shows.
struct SharePictureData {
    std::string songTitle;
    /// Counted from 1.
    int rankNumber = 1;
    RecordSet recordData;
    /// For a rank in the player's country, beside its flag.
    std::optional<std::string> rankTitle;
};

} // namespace virelle
