/*
 * Finds the player's row in a list and adds one where it is missing. validateLeaderboardData hands
 * the lists to completeList, which looks for the row with getMyRecordData and inserts the result
 * of makeOwnRecord if there is none. A list that is absent stays absent.
 */
#include "screens/community/leaderboard/SocialSharingUtils.h"

#include "online/account/User.h"

#include <algorithm>

namespace virelle {

namespace {

void completeList(std::optional<LeaderboardList>& list, const std::string& songId, User& user) {
    if (!list)
        return;
    // Has to happen before the search, which takes a row marked `me` for the player's and would
    // stop there. The row made for a signed-in player is not marked, so it survives this step next
    // time and is found by its ids.
    if (user.isSignedInUser())
        std::erase_if(*list, [](const LeaderboardRecord& record) { return record.me; });
    if (getMyRecordData(list, user))
        return;
    list->push_back(makeOwnRecord(songId, user));
    // The new row goes in last and the sort is stable, so it lands behind equal scores: 200
    // joining 300, 200 and 100 gets rank 3.
    std::ranges::stable_sort(*list, std::greater(), &LeaderboardRecord::scoreViolin);
}

} // namespace

std::optional<MyRecord> getMyRecordData(const std::optional<LeaderboardList>& list,
                                        const User& user) {
    if (!list)
        return std::nullopt;
    const auto found = std::ranges::find_if(*list, [&user](const LeaderboardRecord& record) {
        return record.me || user.checkOwnerById(record.user);
    });
    if (found == list->end())
        return std::nullopt;
    return MyRecord{*found, static_cast<int>(found - list->begin()) + 1};
}

void validateLeaderboardData(LeaderboardData& data, const std::string& songId, User& user) {
    if (user.isFacebookUser())
        completeList(data.listFriend, songId, user);
    completeList(data.listCountry, songId, user);
    completeList(data.listGlobal, songId, user);
}

LeaderboardRecord makeOwnRecord(const std::string& songId, User& user) {
    const auto [score, star] = user.getSongScore(songId, Instrument::Violin);
    if (!user.isSignedInUser())
        return {
            .scoreViolin = score, .starViolin = star, .user = {.displayName = "Me"}, .me = true};

    const UserData& account = user.userData;
    UserProfile profile{.facebookId = account.facebookId,
                        .googleId = account.googleId,
                        .displayName = account.displayName,
                        .photoUrl = account.photoUrl};
    // An account without a social id could not tell its row again, and would add one each time.
    if (!user.checkOwnerById(profile))
        profile.uid = account.uid;
    return {.scoreViolin = score, .starViolin = star, .user = profile};
}

} // namespace virelle
