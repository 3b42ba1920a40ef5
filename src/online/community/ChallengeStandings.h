#pragma once

#include "engine/system/Calendar.h"
#include "online/account/UserProfile.h"

namespace virelle {

struct ChallengeRecord {
    int scoreViolin = 0;
    UserProfile user;
};

/// One daily challenge and how its players did.
struct ChallengeStandings {
    /// Best first.
    std::vector<ChallengeRecord> records;
    std::string songId;
    /// Also the challenge's identity.
    EpochMilliseconds startTime = 0;
};

/// What this run has learnt about the daily challenges. A failed fetch leaves it as it was.
struct ChallengeState {
    std::optional<ChallengeStandings> nowChallengeHighScore;
    /// Fetched only when the player completed that challenge and has not claimed its reward.
    std::optional<ChallengeStandings> lastChallengeHighScore;
    /// The signed-in player's score in the current challenge.
    std::optional<int> myChallengeRecord;
    bool skipRetrieveLastChallenge = false;
};

} // namespace virelle
