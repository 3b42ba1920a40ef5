/*
 * Answers questions about the player from the tables in memory: who is signed in, the best scores,
 * the avatars and the ranking among friends. Rankings are worked out from friendData and
 * playedSongs, then kept in userRank and saved. They do not follow later changes by themselves:
 * after new scores or friends, updateUserRank or buildUserRankBySong has to run again.
 */
#include "online/account/User.h"

#include "core/Core.h"
#include "core/Utilities.h"
#include "engine/Platform.h"
#include "music/SongData.h"
#include "online/backend/Session.h"
#include "online/community/ChallengeStandings.h"

#include <algorithm>

namespace virelle {

namespace {

// The Facebook id goes first when both are there. The result refers into the argument, which must
// outlive it.
const std::optional<std::string>& socialIdOf(const UserProfile& user) {
    return user.facebookId ? user.facebookId : user.googleId;
}

std::optional<Avatar> avatarAt(const std::string& filename, const std::optional<std::string>& url) {
    if (!url || !isSafePathComponent(filename))
        return std::nullopt;
    return Avatar{filename, std::string(Avatar::folder) + "/" + filename, *url};
}

} // namespace

User::User(Core& core, Session& session) : m_core(core), m_session(session) {}

std::optional<Provider> User::checkSignedInUser() const {
    // A record that names no provider counts as signed out too, even with a uid and a live
    // session.
    return userData.uid && m_session.isLive() ? userData.providerId : std::nullopt;
}

std::optional<std::string> User::getCountryCode() const {
    return userData.countryCode ? userData.countryCode : nowCountryCode;
}

User::ScoreAndStar User::getSongScore(const std::string& songId, Instrument instrument) {
    const SongScore result = playedSongs[songId][instrument].value_or(SongScore{});
    return {result.score, result.star.value_or(0)};
}

int User::getSongScoreBySongId(const std::string& songId) const {
    const auto entry = playedSongs.find(songId);
    return entry == playedSongs.end() ? 0 : entry->second.best();
}

bool User::hasViolinScore(const std::string& songId) const {
    const auto entry = playedSongs.find(songId);
    return entry != playedSongs.end() && entry->second.violin && entry->second.violin->score > 0;
}

std::vector<RankRow> User::getFriendsRecord(const std::string& songId) const {
    std::vector<RankRow> rows;
    for (const auto& [id, person] : friendData) {
        if (const auto record = person.records.find(songId); record != person.records.end())
            rows.push_back({{.facebookId = person.facebookId,
                             .googleId = person.googleId,
                             .displayName = person.name},
                            record->second.best()});
    }
    return rows;
}

bool User::checkOwnerById(const UserProfile& user) const {
    // The presence check keeps two users without any social id from matching; the uid comparison
    // below guards against the same.
    if (socialIdOf(userData) && socialIdOf(userData) == socialIdOf(user))
        return true;
    return user.uid && user.uid == userData.uid;
}

std::optional<Avatar> User::getAvatar(const UserProfile& user) const {
    // An account with both ids follows its provider: only Google passes over the Facebook picture.
    // For the id 123 the file is 123_avatar.jpg and the address ends in 123/picture?type=large.
    if (user.facebookId && user.providerId != Provider::Google) {
        const std::string& graphUrl = m_core.platform.deployment.facebook.graphUrl;
        return avatarAt(*user.facebookId + "_avatar.jpg",
                        joinUrl(graphUrl, percentEncode(*user.facebookId) + "/picture?type=large"));
    }
    if (user.googleId && user.photoUrl)
        return avatarAt(*user.googleId + "_avatar.jpg", replacePhotoURL(*user.photoUrl));
    if (user.providerId == Provider::Email && user.uid)
        return avatarAt(*user.uid + ".jpg", user.photoUrl);
    return std::nullopt;
}

bool User::canClaimChallengeSongReward(
    const std::optional<ChallengeStandings>& lastChallenge) const {
    // Song and start must both match the claimed ones for the reward to count as taken, so the
    // same song in a later challenge can be claimed again.
    return lastChallenge && (lastChallenge->songId != userData.songIdRewarded ||
                             lastChallenge->startTime != userData.timeRewarded);
}

const SongRank* User::findRank(const std::string& songId) {
    // Only an empty table is built here; a song missing from a filled one gives null. The pointer
    // leads into userRank, so a rebuild, which clears the table, makes it invalid.
    if (userRank.empty())
        buildUserRankBySong();
    const auto rank = userRank.find(songId);
    return rank == userRank.end() ? nullptr : &rank->second;
}

void User::updateUserRank(const std::string& songId) {
    userRank[songId] = rankOf(songId);
    saveRankData();
}

void User::buildUserRankBySong() {
    userRank.clear();
    if (!isSignedInUser())
        return;
    for (const SongRecord& song : m_core.songData.songs())
        userRank[song.file] = rankOf(song.file);
    saveRankData();
}

SongRank User::rankOf(const std::string& songId) const {
    std::vector<RankRow> rows = getFriendsRecord(songId);
    rows.push_back({.user = userData, .score = getSongScoreBySongId(songId), .me = true});
    // The player's row was added last and the sort is stable, so friends with an equal score stay
    // ahead: with friends at 900 and 500, an own score of 500 takes place 3.
    std::ranges::stable_sort(rows, std::greater(), &RankRow::score);
    const auto place = std::ranges::find_if(rows, &RankRow::me) - rows.begin() + 1;
    return {static_cast<int>(place), std::move(rows)};
}

} // namespace virelle
