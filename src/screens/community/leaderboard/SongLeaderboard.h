#pragma once

#include "online/community/LeaderboardData.h"

#include <functional>
#include <string>

// Where a screen gets a song's leaderboard from. Either way it holds the player's own rows.
namespace virelle {

class Owner;
struct Services;

/// The leaderboard as it was last fetched; without lists when the cache is missing or damaged.
LeaderboardData loadCachedLeaderboard(Services& services, const std::string& songId);

/// Asks the backend and keeps its answer in the cache. After a failure the data has no lists, and
/// the cache stays as it was; so it does when the owner has gone.
void fetchLeaderboard(Services& services, const std::string& songId, const Owner& owner,
                      std::function<void(const LeaderboardData&)> onData);

} // namespace virelle
