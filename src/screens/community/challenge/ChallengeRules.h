#pragma once

#include "core/score/Levels.h"
#include "online/community/ChallengeStandings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The rules of the daily challenge, apart from any screen. Indexes count from 0.

namespace virelle {

class User;
struct ChallengeCountdown;

struct ChallengeReward {
    const char* label;
    int exp;
};

/// For the three best, and for everybody else who played the song to its end.
inline constexpr std::array<ChallengeReward, 4> challengeRewards{{
    {"1st place", 1000},
    {"2nd place", 500},
    {"3rd place", 300},
    {"Completed song", 200},
}};

/// Experience that the player has been given already, and that is now only to be shown.
struct ExpGain {
    int amount = 0;
    UserLevel before;
    UserLevel after;

    bool isLevelUp() const { return after.level > before.level; }
};

/// One line of a challenge's leaderboard.
struct StandingsLine {
    ChallengeRecord record;
    std::string place;
    bool isOwn = false;
};

/// The index of the reward that the player earned in a challenge, claimed or not.
std::optional<std::size_t> earnedReward(const ChallengeStandings& challenge, const User& user);

/// The best hundred, and after a full hundred the player's own score if it is not among them.
std::vector<StandingsLine> standingsLines(const std::vector<ChallengeRecord>& records,
                                          const User& user, std::optional<int> ownScore);

/// Keeps the better of the run and the player's record, and gives the index at which it stands.
/// Nothing when the two are equal.
std::optional<std::size_t> mergeRun(std::vector<ChallengeRecord>& records, const User& user,
                                    int score);

/// The time left as HH:MM:SS, which stops at zero.
std::string countdownText(const ChallengeCountdown& countdown, std::int64_t nowInSeconds);

} // namespace virelle
