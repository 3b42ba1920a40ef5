#pragma once

#include "screens/community/sharing/SharePictureData.h"

namespace virelle {

struct Services;

/// Picks the rank that is most worth showing: one of the country's first three, else the better of
/// the ranks in the country and among friends. Nothing when the player is in neither list.
///
/// The rows that it picks are changed in `data` too: they get the stars that their scores are
/// worth, and the row of a player who is signed out gets that name.
std::optional<SharePictureData> getSharingData(Services& services, LeaderboardData& data,
                                               const std::string& songId,
                                               const std::string& unloginName);

} // namespace virelle
