#pragma once

#include <array>

namespace virelle {

/// What a play earns that reaches `percent` of the song's maximum score.
struct ScoreGain {
    int percent = 0;
    int rewardExp = 0;
    /// From 0 to 3, in halves.
    double star = 0;
};

inline constexpr std::array<ScoreGain, 7> songScoreGain{{
    {90, 150, 3},
    {75, 125, 2.5},
    {60, 100, 2},
    {45, 75, 1.5},
    {30, 50, 1},
    {15, 25, 0.5},
    {0, 10, 0},
}};

/// The gain for a score divided by the maximum score.
ScoreGain getScoreGain(double ratio);

struct UserLevel {
    int level = 1;
    /// How much of the way to the next level is done, from 0 up to 1.
    double fraction = 0;
};

/// Level L is reached at 100 × (L − 1)² experience points. Negative experience counts as none.
UserLevel getUserLevel(double exp);

} // namespace virelle
