#pragma once

#include "engine/base/Signal.h"
#include "online/community/LeaderboardData.h"

namespace virelle {

struct RankRow;
struct Services;

/// Where the player stands in one song: at once from the device's cache, then from the backend.
class SongStandings : public Owner {
public:
    SongStandings(Services& services, std::string songId);

    /// The backend has answered, or failed to.
    Signal<> changed;

    LeaderboardData leaderboardData;

    /// Asks the backend again, in place of an answer that is still to come.
    void refresh();

    /// The player and their friends, best first.
    std::vector<RankRow> getRecordData() const;
    /// The player's place in their country, from 1. Nothing for one who is ranked among friends.
    std::optional<int> countryRank() const;

private:
    Services& m_services;
    std::string m_songId;
    Scope m_request;
};

} // namespace virelle
