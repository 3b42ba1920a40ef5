#pragma once

#include "online/community/LeaderboardData.h"

#include <optional>
#include <string>

// The player's own row in the lists of a leaderboard.
namespace virelle {

class User;

struct MyRecord {
    LeaderboardRecord record;
    /// Counted from 1.
    int rank = 0;
};

/// The first row that is the signed-in player's, or that stands for one who is signed out.
std::optional<MyRecord> getMyRecordData(const std::optional<LeaderboardList>& list,
                                        const User& user);

/// Gives each list that the player can see a row for the player, placed by score, unless it has
/// one. Once somebody is signed in, their row takes the place of an earlier "Me".
void validateLeaderboardData(LeaderboardData& data, const std::string& songId, User& user);

/// The row that the player's best violin result on this device makes.
LeaderboardRecord makeOwnRecord(const std::string& songId, User& user);

} // namespace virelle
