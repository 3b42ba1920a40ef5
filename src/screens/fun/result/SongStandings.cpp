/*
 * Holds one song's leaderboard, first from the cache and then from each fetch, and derives the
 * player's rows and country rank from it and the user's data.
 */
#include "screens/fun/result/SongStandings.h"

#include "online/Online.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "screens/community/leaderboard/SocialSharingUtils.h"
#include "screens/community/leaderboard/SongLeaderboard.h"

namespace virelle {

// `leaderboardData` is declared before `m_songId`, so the cache is read before the id is moved
// away. Keep that order.
SongStandings::SongStandings(Services& services, std::string songId)
    : leaderboardData(loadCachedLeaderboard(services, songId)), m_services(services),
      m_songId(std::move(songId)) {
    refresh();
}

void SongStandings::refresh() {
    // Drops a pending request, so an older answer cannot replace a newer one.
    m_request.reset();
    fetchLeaderboard(m_services, m_songId, m_request, [this](const LeaderboardData& data) {
        // Stored before the signal, as listeners read `countryRank` from it.
        leaderboardData = data;
        changed.emit();
    });
}

std::vector<RankRow> SongStandings::getRecordData() const {
    User& user = m_services.online.user;
    if (user.userRank.empty())
        user.buildUserRankBySong();
    // Brings this song's entry up to date before its rows are copied out.
    user.updateUserRank(m_songId);
    return user.userRank[m_songId].records;
}

std::optional<int> SongStandings::countryRank() const {
    const User& user = m_services.online.user;
    const auto own = getMyRecordData(leaderboardData.listCountry, user);
    if (user.isFacebookUser() || !own)
        return std::nullopt;
    return own->rank;
}

} // namespace virelle
