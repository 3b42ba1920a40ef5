/*
 * Sets up the community data that the gallery's visitor meets: canned backend answers, and an
 * account that fits them. The parts agree through shared constants, since the signed-in name is
 * one of the ranked players, and yesterday's song is both the last challenge served and the one
 * marked as completed. Dates are derived from the visitor's date, not from the real clock.
 */
#include "gallery/Community.h"

#include "gallery/Visitor.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/community/LeaderboardData.h"

#include <nlohmann/json.hpp>

namespace virelle::test {

namespace {

constexpr EpochMilliseconds day = 86'400'000;
constexpr char yesterdaysSong[] = "jingle_bells.rmid";
constexpr char ownName[] = "Player 3";

EpochMilliseconds startOfToday(const Visitor& visitor) {
    // Integer division drops the time of day: 259'300'000 / day is 3, and 3 * day is 259'200'000.
    // Days therefore begin at midnight UTC.
    return visitor.date / day * day;
}

LeaderboardList players() {
    constexpr int count = 20;
    LeaderboardList list;
    for (int rank = 1; rank <= count; ++rank) {
        const std::string name = "Player " + std::to_string(rank);
        // Scores fall by 70 per rank, from 3080 for the first to 1750 for the twentieth, so the
        // list is already sorted and has no ties. The third, who is ownName, has 2940.
        list.push_back({.scoreViolin = 3150 - 70 * rank,
                        .starViolin = rank < 3 ? 3.0 : 2.0,
                        .user = {.uid = name, .displayName = name}});
    }
    return list;
}

void serveFunction(Visitor& visitor, const std::string& name, const Json& result) {
    visitor.server.on("/parse/functions/" + name, {.body = Json{{"result", result}}.dump()});
}

void serveChallenge(Visitor& visitor, const std::string& className, const std::string& songId,
                    EpochMilliseconds startTime) {
    const Json song{{"songId", songId}, {"startTime", startTime}};
    // The braces around song make an array of one element, as the results are a list.
    visitor.server.on("/parse/classes/" + className, {.body = Json{{"results", {song}}}.dump()});
}

Json sharedSongs() {
    Json songs = Json::array();
    for (const std::string title : {"Evening Air", "Little Waltz", "Study in D", "Harvest Reel"}) {
        // The size is read before the push, so the ids run from song0 to song3.
        const std::string id = "song" + std::to_string(songs.size());
        songs.push_back({{"songId", id},
                         {"title", title},
                         {"author", "Traditional"},
                         {"violinFile", "SharedSongs/" + id + "/song.mid"}});
    }
    return songs;
}

} // namespace

void serveCommunity(Visitor& visitor) {
    const Json boards = LeaderboardData{.listCountry = players(), .listGlobal = players()}.toJson();
    Json standings = Json::array();
    for (const LeaderboardRecord& record : players())
        standings.push_back({{"scoreViolin", record.scoreViolin}, {"user", record.user.toJson()}});

    serveFunction(visitor, "", true);
    serveFunction(visitor, "getLeaderboardData", boards);
    serveFunction(visitor, "getChallengeRecord", standings);
    serveFunction(visitor, "getTopHitSongList",
                  {"fur_elise.rmid", challengeSong, "swan_lake.rmid", yesterdaysSong});
    serveFunction(visitor, "getSharedSongs", sharedSongs());
    serveChallenge(visitor, "ChallengeSong", challengeSong, startOfToday(visitor));
    serveChallenge(visitor, "LastChallengeSong", yesterdaysSong, startOfToday(visitor) - day);
}

void signIn(Visitor& visitor) {
    UserData& account = visitor.services().online.user.userData;
    account.uid = ownName;
    account.displayName = ownName;
    account.providerId = Provider::Google;
    account.googleId = ownName;
    account.photoUrl = LoopbackServer::refusingUrl("/photo.jpg");
}

void completeYesterdaysChallenge(Visitor& visitor) {
    UserData& account = visitor.services().online.user.userData;
    // The same moment that serveCommunity gives as the start of the last challenge.
    account.completedDailySong[yesterdaysSong] = startOfToday(visitor) - day;
}

} // namespace virelle::test
