#pragma once

#include "engine/base/Callback.h"
#include "online/account/UserProfile.h"
#include "online/firebase/SharedSongRecord.h"

#include <functional>
#include <map>

namespace virelle {

class CachedLists;
class Database;
class User;

/// The community's shared songs: the list of those that may be listed, their owners' public
/// profiles, likes and plays. Counters are read and then written, so two players who like a song
/// at the same moment may both count from the same number.
class SharedSongCommunity : Owner {
public:
    struct LikeAnswer {
        bool isError = false;
        bool isLiked = false;
        /// The count after the change; absent after a failure.
        std::optional<int> likeCount;
    };
    struct PlayAnswer {
        bool isError = false;
        int playCount = 1;
    };
    using OnDone = std::function<void(bool isError)>;

    SharedSongCommunity(CachedLists& cache, User& user, Database& database);

    /// The accepted songs; kept in "AllSharedSong.data".
    std::vector<SharedSongRecord> allSharedSongData;
    /// Public profiles by database user id; kept in "FirebaseUsers.data". Absent until loaded.
    std::optional<std::map<std::string, UserProfile>> firebaseUsers;

    void loadCaches();
    void saveCaches();
    void saveSharedSongs();
    void saveFirebaseUsers();

    /// Replaces the list with the accepted songs; a failure keeps the list as it was.
    void getAllSharedSongData(const Owner& owner, OnDone onDone = {});
    /// Brings a user's public profile into `firebaseUsers`.
    void getFirebaseUserData(const std::string& firebaseId, const Owner& owner, OnDone onDone);
    /// Likes the song, or takes the like back when the player likes it already. Needs a signed-in
    /// player with a database user id, and otherwise does nothing.
    void likeSong(const std::string& songId, const Owner& owner,
                  std::function<void(const LikeAnswer&)> onAnswer);
    /// Answers the new count first; writes it only when the old one could be read.
    void addPlayCount(const std::string& songId, const Owner& owner,
                      std::function<void(const PlayAnswer&)> onAnswer);

    /// Takes the private fields out of a profile.
    static void removeUnusedAttributes(Json& profile);

private:
    void countLike(const std::string& songId, const std::string& firebaseId, bool isLike,
                   const Callback<const LikeAnswer&>& answer);

    CachedLists& m_cache;
    User& m_user;
    Database& m_database;
};

} // namespace virelle
