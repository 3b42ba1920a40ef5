/*
 * Supplies a song's leaderboard from the local cache or from the backend, with the player's row
 * put in by validateLeaderboardData on both paths. The cached copy is completed again on loading
 * because the player may have signed in since it was saved.
 */
#include "screens/community/leaderboard/SongLeaderboard.h"

#include "core/Core.h"
#include "core/songs/CachedLists.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "screens/Services.h"
#include "screens/community/leaderboard/SocialSharingUtils.h"

#include <nlohmann/json.hpp>

namespace virelle {

LeaderboardData loadCachedLeaderboard(Services& services, const std::string& songId) {
    const auto stored = services.core.cachedLists.loadLeaderboardFromLocal(songId);
    if (!stored)
        return {};
    LeaderboardData data = LeaderboardData::fromJson(stored->value());
    validateLeaderboardData(data, songId, services.online.user);
    return data;
}

void fetchLeaderboard(Services& services, const std::string& songId, const Owner& owner,
                      std::function<void(const LeaderboardData&)> onData) {
    // The callback holds services by reference, so they must outlive the request; songId and
    // onData are held by value.
    services.online.parseCloud.getLeaderboardData(
        songId, owner,
        [&services, songId, onData = std::move(onData)](std::optional<LeaderboardData> answer) {
            if (!answer)
                return onData({});
            validateLeaderboardData(*answer, songId, services.online.user);
            services.core.cachedLists.saveLeaderboardToLocal(songId, answer->toJson());
            onData(*answer);
        });
}

} // namespace virelle
