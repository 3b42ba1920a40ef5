#pragma once

#include "music/Instrument.h"
#include "online/firebase/IdentityContext.h"

#include <map>
#include <memory>

namespace virelle {

class JsonView;
enum class Provider;
struct AccountInfo;
struct FacebookPerson;

/// Keeps an identity-era account in step with the realtime database: its profile, experience,
/// best scores and friends, and the merge of what the backend held. Counters are read and then
/// written, as everywhere in that database.
class IdentitySync : Owner {
public:
    struct ScoreUpdate {
        std::string songId;
        Instrument instrument = Instrument::Violin;
        int score = 0;
        double star = 0;
        bool fromServer = false;
    };

    explicit IdentitySync(const IdentityContext& context);

    /// Set by a Facebook sign-in, so that the next account sync ends with the merge.
    bool mergeInfoFromParsePending = false;

    /// The account sync: the profile, then each recorded song. The callback runs once everything
    /// has been applied; a failed read ends it silently.
    void getAllUserInfo(Callback<> onSynced = {});
    void syncUserInfo(JsonView profile);
    /// Adds to the local experience and brings the database's total in step.
    void updateExp(int amount, Callback<bool> onDone = {});
    void updateScore(const ScoreUpdate& update);
    /// Writes what the identity service tells of the account into its profile.
    void updateUserData(const AccountInfo& account, Provider provider);
    /// Brings the backend's experience, rewards and scores into the database, once.
    void mergeInfoFromParse();
    /// The same merge of best scores for an account named by its ids, which must be the
    /// signed-in player's own: anybody's records can be read, but nobody may take them as theirs.
    void mergeInfoFromParseById(const std::string& firebaseId, const std::string& facebookId);

    /// For each friend of the social network who has an account, their profile and records.
    void takeFriends(const std::vector<FacebookPerson>& friends);
    void getFriendUid(const std::string& facebookId, Callback<bool> onDone);
    void getFriendInfo(const std::string& firebaseId, const std::string& facebookId);

    void setTimeGotChallengeReward(std::int64_t startTime, const std::string& songId);
    void updateScoreToDailyChallenge(int score, const std::string& songId);

private:
    struct Countdown;

    void completeSync(JsonView profile, const Callback<>& onSynced);
    void applyServerRecord(const std::string& songKey, JsonView record);
    /// Each best score of the backend's records, into the database.
    void mergeRecords(JsonView records);
    void updateScoreLocally(const ScoreUpdate& update);
    void writeRecord(const std::string& songId, Instrument instrument, int score, double star);

    IdentityContext m_context;
    /// The database ids of friends, by social-network id, for the run.
    std::map<std::string, std::string> m_friendIds;
};

} // namespace virelle
