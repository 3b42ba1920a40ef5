#pragma once

#include "online/account/SongScores.h"
#include "online/account/UserData.h"

namespace virelle {

class Core;
class Session;
struct ChallengeStandings;

struct Friend {
    std::optional<std::string> facebookId;
    std::string name;
    ScoresBySong records;
    std::optional<std::string> googleId;
};

/// A line of a song's ranking among friends.
struct RankRow {
    UserProfile user;
    int score = 0;
    bool me = false;
};

struct SongRank {
    /// The place of the player's own row, counted from 1.
    int myRank = 1;
    /// Best first.
    std::vector<RankRow> records;
};

/// Where a user's picture is kept, and where it comes from.
struct Avatar {
    static constexpr char folder[] = "avatars";

    std::string filename;
    /// Within the documents folder.
    std::string localPath;
    std::string url;
};

/// The local picture of the account and of the player's progress. Whoever changes one of the
/// tables saves it right away. To report a play, call ParseCloud, which does both.
///
/// The player counts as signed in while the record names an account and the app holds that
/// account's session. A record whose session is gone keeps all of its progress, and shows as
/// signed out until the player signs in again.
class User {
public:
    User(Core& core, Session& session);

    UserData userData;
    /// By social-network id, or by Google id.
    std::map<std::string, Friend> friendData;
    /// Also holds an empty entry for each song whose score was looked up.
    ScoresBySong playedSongs;
    std::map<std::string, SongRank> userRank;
    /// Where the device is now; never stored.
    std::optional<std::string> nowCountryCode;
    std::optional<std::string> nowCountryName;

    /// Reads all four files, bringing an older record up to date.
    void load();
    void saveUserData();
    void saveFriendData();
    void savePlayedSongs();
    void saveRankData();

    /// The provider, when somebody is signed in.
    std::optional<Provider> checkSignedInUser() const;
    bool isSignedInUser() const { return checkSignedInUser().has_value(); }
    bool isFacebookUser() const { return checkSignedInUser() == Provider::Facebook; }
    bool isGoogleUser() const { return checkSignedInUser() == Provider::Google; }
    bool isEmailUser() const { return checkSignedInUser() == Provider::Email; }
    bool isAnonymousUser() const { return checkSignedInUser() == Provider::Anonymous; }
    int getExp() const { return userData.exp; }
    const std::optional<std::string>& getUid() const { return userData.uid; }
    /// The record's country, or else the device's.
    std::optional<std::string> getCountryCode() const;

    /// The best result with one instrument; 0 and 0 when there is none.
    struct ScoreAndStar {
        int score = 0;
        double star = 0;
    };
    ScoreAndStar getSongScore(const std::string& songId, Instrument instrument);
    /// The best score with any instrument.
    int getSongScoreBySongId(const std::string& songId) const;
    bool hasSongScore(const std::string& songId) const { return getSongScoreBySongId(songId) > 0; }
    bool hasViolinScore(const std::string& songId) const;
    std::vector<RankRow> getFriendsRecord(const std::string& songId) const;

    /// Whether a row's user is the player.
    bool checkOwnerById(const UserProfile& user) const;
    std::optional<Avatar> getAvatar(const UserProfile& user) const;
    bool canClaimChallengeSongReward(const std::optional<ChallengeStandings>& lastChallenge) const;

    /// A song's ranking among friends, built first if there is none at all. Null when signed out.
    const SongRank* findRank(const std::string& songId);
    void updateUserRank(const std::string& songId);
    /// Ranks every song of the catalogue; for nobody signed in, none.
    void buildUserRankBySong();

private:
    void loadUserData();
    void loadFriendData();
    void loadPlayedSongs();
    void loadRankData();
    void refactorUserData(JsonView stored);
    SongRank rankOf(const std::string& songId) const;

    Core& m_core;
    Session& m_session;
};

} // namespace virelle
