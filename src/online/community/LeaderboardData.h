#pragma once

#include "online/account/UserProfile.h"

namespace virelle {

/// A player's best violin result in one song.
struct LeaderboardRecord {
    int scoreViolin = 0;
    double starViolin = 0;
    UserProfile user;
    /// Marks the row that stands for a player who is not signed in. Never sent by the backend.
    bool me = false;

    bool operator==(const LeaderboardRecord&) const = default;
};

using LeaderboardList = std::vector<LeaderboardRecord>;

/// The leaderboards of one song, each best first.
struct LeaderboardData {
    std::optional<LeaderboardList> listCountry;
    std::optional<LeaderboardList> listGlobal;
    /// Only for a Facebook user.
    std::optional<LeaderboardList> listFriend;

    /// The form of the wire and of the cache. Rows without a user are skipped.
    static LeaderboardData fromJson(JsonView json);
    Json toJson() const;

    bool operator==(const LeaderboardData&) const = default;
};

} // namespace virelle
