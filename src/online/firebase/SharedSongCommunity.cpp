/*
 * Reads the community's songs and user profiles from the database, holds them in memory and moves
 * them to and from the local cache. Database calls answer later: methods that take an owner wrap
 * the caller's function in a Callback tied to that owner, while the reply handlers are registered
 * under this object. Song lists and profiles are checked before memory changes, so a bad reply
 * leaves the old data alone. A like runs as a chain: likeSong reads the player's mark, then
 * countLike reads the count and writes both.
 */
#include "online/firebase/SharedSongCommunity.h"

#include "core/songs/CachedLists.h"
#include "online/account/User.h"
#include "online/firebase/Database.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

// Profile fields that removeUnusedAttributes erases, so that getFirebaseUserData keeps no values
// of them. A new private field has to be added here as well.
constexpr std::array privateFields{"email",      "exp",          "likeSongs",    "mergedFromParse",
                                   "recordList", "songRewarded", "timeRewarded", "photoPath"};

std::optional<int> countOf(const RestReply& reply) {
    const auto value = Database::valueOf(reply);
    return JsonView(value).integer();
}

} // namespace

SharedSongCommunity::SharedSongCommunity(CachedLists& cache, User& user, Database& database)
    : m_cache(cache), m_user(user), m_database(database) {}

void SharedSongCommunity::loadCaches() {
    const StoredData songs = m_cache.loadAllSharedSongData();
    allSharedSongData.clear();
    for (const JsonView song : songs.value().items())
        allSharedSongData.push_back(SharedSongRecord::fromJson(song));
    const StoredData users = m_cache.loadFirebaseUserData();
    // The map exists from here on, even when the cache holds no users, so getFirebaseUserData does
    // not load it again.
    firebaseUsers.emplace();
    for (const auto& [id, profile] : users.value().members())
        firebaseUsers->emplace(id, UserProfile::fromJson(profile));
}

void SharedSongCommunity::saveCaches() {
    saveSharedSongs();
    saveFirebaseUsers();
}

void SharedSongCommunity::saveSharedSongs() {
    // Starts as an array, so that an empty list is stored as [] and not as null.
    Json songs = Json::array();
    for (const SharedSongRecord& song : allSharedSongData)
        songs.push_back(song.toJson());
    m_cache.saveAllSharedSongData(songs);
}

void SharedSongCommunity::saveFirebaseUsers() {
    Json users = Json::object();
    for (const auto& [id, profile] : firebaseUsers.value_or(std::map<std::string, UserProfile>{}))
        users[id] = profile.toJson();
    m_cache.saveFirebaseUserData(users);
}

void SharedSongCommunity::getAllSharedSongData(const Owner& owner, OnDone onDone) {
    const Callback<bool> done(owner, std::move(onDone));
    m_database.getData(*DatabasePath::of({"ShareSong"}), *this, [this, done](const auto& reply) {
        const auto songs = Database::valueOf(reply);
        // Anything but an object of records is no list of songs, and must not empty the cache.
        const auto isRecord = [](const auto& member) { return member.second.isObject(); };
        // all_of is true when there are no members, so is_object still has to be asked.
        if (!songs || !std::ranges::all_of(JsonView(*songs).members(), isRecord) ||
            !songs->is_object())
            return done(true);
        allSharedSongData.clear();
        for (const auto& [id, json] : JsonView(*songs).members()) {
            SharedSongRecord song = SharedSongRecord::fromJson(json);
            if (!song.isAccepted())
                continue;
            // The key under ShareSong stands in for an id that the record lacks.
            if (song.songId.empty())
                song.songId = id;
            allSharedSongData.push_back(std::move(song));
        }
        saveCaches();
        done(false);
    });
}

void SharedSongCommunity::getFirebaseUserData(const std::string& firebaseId, const Owner& owner,
                                              OnDone onDone) {
    const Callback<bool> done(owner, std::move(onDone));
    const auto path = DatabasePath::of({"Users", firebaseId});
    if (!path)
        return done(true);
    m_database.getData(*path, *this, [this, done, firebaseId](const auto& reply) {
        auto profile = Database::valueOf(reply);
        if (!profile || !profile->is_object())
            return done(true);
        // Has to come before fromJson, or the private values would enter the kept profile.
        removeUnusedAttributes(*profile);
        // loadCaches replaces the whole map, so it must run before the new profile goes in;
        // afterwards it would drop that profile.
        if (!firebaseUsers)
            loadCaches();
        (*firebaseUsers)[firebaseId] = UserProfile::fromJson(*profile);
        done(false);
    });
}

void SharedSongCommunity::likeSong(const std::string& songId, const Owner& owner,
                                   std::function<void(const LikeAnswer&)> onAnswer) {
    const auto& firebaseId = m_user.userData.firebaseId;
    if (!m_user.isSignedInUser() || !firebaseId)
        return;
    const Callback<const LikeAnswer&> answer(owner, std::move(onAnswer));
    const auto mark = DatabasePath::of({"ShareSong", songId, "userLike", *firebaseId});
    if (!mark)
        return answer({.isError = true});
    // The id is copied, so the whole chain works on the player who asked, even if the account
    // changes before the reply.
    m_database.getData(*mark, *this, [this, songId, id = *firebaseId, answer](const auto& reply) {
        if (reply.isError)
            return answer({.isError = true});
        const auto liked = Database::valueOf(reply);
        // The mark decides the direction: absent or false means a like, true means the like is
        // taken back.
        const bool isLike = !liked || *liked == false;
        countLike(songId, id, isLike, answer);
    });
}

void SharedSongCommunity::countLike(const std::string& songId, const std::string& firebaseId,
                                    bool isLike, const Callback<const LikeAnswer&>& answer) {
    // These paths are dereferenced unchecked, because likeSong has already built one from the same
    // two ids. Another caller would have to do the same first.
    const auto count = *DatabasePath::of({"ShareSong", songId, "likeCount"});
    const auto mark = *DatabasePath::of({"ShareSong", songId, "userLike", firebaseId});
    const auto userMark = DatabasePath::of({"Users", firebaseId, "likeSongs", songId});
    m_database.getData(count, *this, [=, this](const RestReply& reply) {
        if (reply.isError)
            return answer({.isError = true});
        const std::optional<int> likes = countOf(reply);
        if (isLike) {
            // A missing count starts at 0, so the first like gives 1, and a count of 4 gives 5.
            // The answer waits for the write of the mark, not of the count, and reports that
            // write's error.
            const int liked = likes.value_or(0) + 1;
            m_database.setData(count, liked, *this);
            m_database.setData(mark, true, *this, [answer, liked](const RestReply& written) {
                answer({.isError = written.isError, .isLiked = true, .likeCount = liked});
            });
            m_database.setData(*userMark, true, *this);
        } else if (likes) {
            // A count that some failed write left too low stays at none, and is not written.
            const int remaining = std::max(*likes - 1, 0);
            // A count of 3 becomes 2 and is written; 0 stays 0 and is not written, yet both marks
            // below are still removed.
            if (remaining < *likes)
                m_database.setData(count, remaining, *this);
            m_database.removeData(mark, *this);
            m_database.removeData(*userMark, *this);
            answer({.isLiked = false, .likeCount = remaining});
        }
    });
}

void SharedSongCommunity::addPlayCount(const std::string& songId, const Owner& owner,
                                       std::function<void(const PlayAnswer&)> onAnswer) {
    const Callback<const PlayAnswer&> answer(owner, std::move(onAnswer));
    const auto path = DatabasePath::of({"ShareSong", songId, "playCount"});
    if (!path)
        return answer({.isError = true});
    m_database.getData(*path, *this, [this, path = *path, answer](const RestReply& reply) {
        const int plays = countOf(reply).value_or(0) + 1;
        answer({.isError = reply.isError, .playCount = plays});
        // After a failed read the true count is unknown, and writing plays could replace a large
        // count with 1.
        if (!reply.isError)
            m_database.setData(path, plays, *this);
    });
}

void SharedSongCommunity::removeUnusedAttributes(Json& profile) {
    // Erasing by key throws on JSON that is not an object, while a key that is absent from an
    // object is simply ignored.
    if (!profile.is_object())
        return;
    for (const char* field : privateFields)
        profile.erase(field);
}

} // namespace virelle
