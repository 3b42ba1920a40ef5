#pragma once

#include "engine/base/Callback.h"
#include "online/backend/BackendContext.h"
#include "online/community/ChallengeStandings.h"

namespace virelle {

/// Fetches the daily challenges into the ChallengeState, and reports the player's part in them.
class DailyChallengeSync : Owner {
public:
    explicit DailyChallengeSync(const BackendContext& context) : m_context(context) {}

    void getChallengeSong(Callback<> onSong);
    void getNowChallengeHighScore(Callback<> onDone);
    void updateScoreToDailyChallenge(EpochMilliseconds startedTime, int score);
    void setChallengeRewardClaimedTime(EpochMilliseconds startTime, const std::string& songId);
    /// Its two halves, for a caller that saves the user record between them.
    void noteClaim(EpochMilliseconds startTime, const std::string& songId);
    void reportClaim(EpochMilliseconds startTime, const std::string& songId);

private:
    /// Gets nothing after a failure.
    using OnStandings = std::function<void(std::optional<ChallengeStandings>)>;

    void getCurrentChallenge(Action onDone);
    void getLastChallengeHighScore(Action onDone);
    void getMyChallengeRecord(EpochMilliseconds startTime);
    /// Reads which challenge a class names; its standings come without records.
    void readChallenge(const std::string& className, OnStandings onChallenge);
    void getChallengeRecord(const ChallengeStandings& challenge, OnStandings onStandings);
    bool awaitsReward(const ChallengeStandings& challenge) const;

    BackendContext m_context;
    /// The challenge and the player that `myChallengeRecord` is about.
    std::pair<EpochMilliseconds, std::optional<std::string>> m_myRecordSubject;
};

} // namespace virelle
