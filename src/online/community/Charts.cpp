/*
 * Requests leaderboards and the most played songs through cloud functions. Leaderboards go
 * straight to the caller, while the top songs are kept in the shared cached lists, which are saved
 * before the caller is told.
 */
#include "online/community/Charts.h"

#include "core/Core.h"
#include "core/songs/CachedLists.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Wire.h"
#include "online/country/RegionHelper.h"

namespace virelle {

Charts::Charts(const BackendContext& context, RegionHelper& region)
    : m_context(context), m_region(region) {}

void Charts::getLeaderboardData(const std::string& songId,
                                Callback<const std::optional<LeaderboardData>&> onData) {
    const auto countryCode = m_context.user.getCountryCode();
    // The region helper is asked, but this request does not wait for it and goes out without a
    // country.
    if (!countryCode)
        m_region.getCountryCode();
    Json parameters{{"songId", songId}};
    setIfPresent(parameters, "countryCode", countryCode);
    setIfPresent(parameters, "listUid", getListFriendUid());
    m_context.client.doInCloud("getLeaderboardData", parameters, *this, [onData](JsonView result) {
        const LeaderboardData data = LeaderboardData::fromJson(result);
        // A reply without a single list must not replace a cached leaderboard.
        onData(data == LeaderboardData{} ? std::nullopt : std::optional(data));
    });
}

void Charts::getTopHitSonglist(Callback<> onList) {
    // Loaded before the request, so that a reply without an array leaves the cached list standing;
    // `onList` is not called then.
    m_context.core.cachedLists.loadTopHitList();
    m_context.client.doInCloud("getTopHitSongList", {}, *this, [this, onList](JsonView result) {
        constexpr std::size_t mostTopHits = 30;
        if (!result.isArray())
            return;
        CachedLists& lists = m_context.core.cachedLists;
        lists.topHitList = result.texts();
        // Taking the minimum keeps `resize` from padding a short list with empty ids: 12 songs
        // stay 12, 50 become 30.
        lists.topHitList.resize(std::min(lists.topHitList.size(), mostTopHits));
        lists.saveTopHitList();
        onList();
    });
}

std::optional<std::vector<std::string>> Charts::getListFriendUid() const {
    const User& user = m_context.user;
    // Other users send no `listUid` at all, whereas a Facebook user without any ids still sends an
    // empty list.
    if (!user.isFacebookUser())
        return std::nullopt;
    std::vector<std::string> ids;
    for (const auto& [id, person] : user.friendData)
        ids.push_back(id);
    if (user.userData.facebookId)
        ids.push_back(*user.userData.facebookId);
    return ids;
}

} // namespace virelle
