#include "screens/fun/result/SongStandings.h"

#include "core/Core.h"
#include "core/songs/CachedLists.h"
#include "core/store/StoredData.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "screens/Services.h"

#include <nlohmann/json.hpp>

namespace virelle {

SongStandings::SongStandings(Services& services, std::string songId)
    : m_services(services), m_songId(std::move(songId)) {
    CachedLists& cache = services.core.cachedLists;
    const auto cached = cache.loadLeaderboardFromLocal(m_songId);
    adopt(cached ? LeaderboardData::fromJson(cached->trusted()) : LeaderboardData{});
    services.online.parseCloud.getLeaderboardData(
        m_songId, *this, [this, &cache](const std::optional<LeaderboardData>& answer) {
            adopt(answer.value_or(LeaderboardData{}));
            if (answer)
                cache.saveLeaderboardToLocal(m_songId, leaderboardData.toJson());
            changed.emit();
        });
}

std::vector<RankRow> SongStandings::getRecordData() const {
    User& user = m_services.online.user;
    if (user.userRank.empty())
        user.buildUserRankBySong();
    user.updateUserRank(m_songId);
    return user.userRank[m_songId].records;
}

std::optional<int> SongStandings::countryRank() const {
    const User& user = m_services.online.user;
    if (user.isFacebookUser() || !leaderboardData.listCountry)
        return std::nullopt;
    const LeaderboardList& list = *leaderboardData.listCountry;
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (user.checkOwnerById(list[index].user))
            return static_cast<int>(index) + 1;
    }
    return std::nullopt;
}

void SongStandings::adopt(LeaderboardData data) {
    leaderboardData = std::move(data);
}

} // namespace virelle
