#pragma once

#include "engine/base/Callback.h"
#include "online/backend/BackendContext.h"
#include "online/community/LeaderboardData.h"

namespace virelle {

class RegionHelper;

/// Fetches the best players of a song, and the most played songs.
class Charts : Owner {
public:
    Charts(const BackendContext& context, RegionHelper& region);

    void getLeaderboardData(const std::string& songId,
                            Callback<const std::optional<LeaderboardData>&> onData);
    void getTopHitSonglist(Callback<> onList);

private:
    std::optional<std::vector<std::string>> getListFriendUid() const;

    BackendContext m_context;
    RegionHelper& m_region;
};

} // namespace virelle
