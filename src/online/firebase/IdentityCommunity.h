#pragma once

#include "online/backend/VersionEntry.h"
#include "online/community/ChallengeStandings.h"
#include "online/firebase/IdentityContext.h"

namespace virelle {

/// The identity era's daily challenge, top hits and version list, read from the realtime
/// database.
class IdentityCommunity : Owner {
public:
    using OnRecords = std::function<void(const std::optional<std::vector<ChallengeRecord>>&)>;

    explicit IdentityCommunity(const IdentityContext& context);

    /// Makes the database's challenge song the daily song.
    void getChallengeSong(Callback<> onDone);
    /// The current challenge's standings and the player's own score, and the last challenge's
    /// standings while its reward waits; the callback runs once both are in.
    void getNowChallengeHighScore(Callback<> onDone);
    void getLastChallengeHighScore(Callback<bool> onDone);
    /// The best 100 of a challenge, each with the player's public profile, best first.
    void getChallengeRecord(EpochMilliseconds startTime, const Owner& owner, OnRecords onRecords);
    /// Counts a play among the top hits, which keep the last day's plays.
    void setLastTimePlaySong(const std::string& songId);
    /// The 20 songs played last, by their plays of the last day.
    void getTopHitSonglist();
    /// The versions newer than this one, oldest first.
    void checkUpdate(const Owner& owner,
                     std::function<void(const std::vector<VersionEntry>&)> onList);

private:
    struct Standings;

    void readChallenge(const char* node,
                       std::function<void(std::optional<ChallengeStandings>)> onRead);
    void readOwnScore(EpochMilliseconds startTime, const std::shared_ptr<Standings>& standings);

    IdentityContext m_context;
};

} // namespace virelle
