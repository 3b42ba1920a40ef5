#include "core/score/Levels.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

constexpr double expOfSecondLevel = 100;
// Far beyond any player, and low enough for the level to fit an int whatever a file says.
constexpr double mostExp = 1e15;

double expOfLevel(int level) {
    return expOfSecondLevel * (level - 1) * (level - 1);
}

} // namespace

ScoreGain getScoreGain(double ratio) {
    for (const ScoreGain& gain : songScoreGain) {
        if (100 * ratio >= gain.percent)
            return gain;
    }
    return songScoreGain.back();
}

UserLevel getUserLevel(double exp) {
    exp = exp > 0 ? std::min(exp, mostExp) : 0;
    const int level = static_cast<int>(std::sqrt(exp / expOfSecondLevel)) + 1;
    return {level, (exp - expOfLevel(level)) / (expOfLevel(level + 1) - expOfLevel(level))};
}

} // namespace virelle
