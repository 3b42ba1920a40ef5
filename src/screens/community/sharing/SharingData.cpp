/*
 * Finds the player in the country's list and the friends' list, chooses one of the two ranks and
 * gathers what the picture shows of it. A rank doubles as a position, so rank 1 must be the first
 * row of its list. Names and stars are written into the list before the rows are copied out, so
 * the list and the picture agree.
 */
#include "screens/community/sharing/SharingData.h"

#include "core/Core.h"
#include "core/score/MaxScores.h"
#include "engine/io/Text.h"
#include "music/SongData.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "screens/Services.h"
#include "screens/community/leaderboard/SocialSharingUtils.h"

namespace virelle {

namespace {

constexpr int lastPodiumRank = 3;

// With ranks in both lists, country 3 beats friends 1, as it is on the podium; country 40 loses to
// friends 2; and equal ranks go to the country.
bool prefersFriends(const std::optional<MyRecord>& country,
                    const std::optional<MyRecord>& friends) {
    if (!country || !friends)
        return friends.has_value();
    return country->rank > lastPodiumRank && friends->rank < country->rank;
}

RecordSet getThreeRecordsToShare(Core& core, LeaderboardList& list, std::size_t own,
                                 const std::string& songId) {
    // Updates the row in the list, then returns a copy of it.
    const auto withValidStars = [&](std::size_t index) {
        LeaderboardRecord& record = list[index];
        record.starViolin = core.maxScores.getStarNumberByScore(record.scoreViolin, songId);
        return record;
    };
    RecordSet records{.me = withValidStars(own)};
    // The first row has none above it, and the index is unsigned, so own - 1 would wrap round to a
    // huge number.
    if (own > 0)
        records.rightUp = withValidStars(own - 1);
    if (own + 1 < list.size())
        records.rightDown = withValidStars(own + 1);
    return records;
}

std::optional<std::string> getRankTitleToShare(const Core& core, const User& user, int rank) {
    // Without a country name there is nothing to put in the title, so the picture gets none.
    if (!user.userData.countryName)
        return std::nullopt;
    const StringKey key =
        rank == 1 ? StringKey::TITLE_BEST_SCORE_IN_COUNTRY : StringKey::TITLE_TOP_SCORE_IN_COUNTRY;
    return core.getString(key) + " " + toUpperCase(*user.userData.countryName);
}

} // namespace

std::optional<SharePictureData> getSharingData(Services& services, LeaderboardData& data,
                                               const std::string& songId,
                                               const std::string& unloginName) {
    Core& core = services.core;
    const User& user = services.online.user;
    const auto country = getMyRecordData(data.listCountry, user);
    const auto friends = getMyRecordData(data.listFriend, user);
    if (!country && !friends)
        return std::nullopt;

    const bool isAmongFriends = prefersFriends(country, friends);
    // Either dereference holds: friends are preferred only when that rank exists, and otherwise
    // the check above leaves the country's.
    LeaderboardList& list = isAmongFriends ? *data.listFriend : *data.listCountry;
    const int rank = isAmongFriends ? friends->rank : country->rank;
    const auto own = static_cast<std::size_t>(rank - 1);
    // Must come before the rows are copied below, or the picture would miss the chosen name.
    if (!user.isSignedInUser())
        list[own].user.displayName = unloginName;

    const SongRecord* song = core.songData.getSongById(songId);
    // A song that is not found gives an empty title and does not stop the share.
    return SharePictureData{.songTitle = song ? song->title : "",
                            .rankNumber = rank,
                            .recordData = getThreeRecordsToShare(core, list, own, songId),
                            .rankTitle = isAmongFriends ? std::nullopt
                                                        : getRankTitleToShare(core, user, rank)};
}

} // namespace virelle
