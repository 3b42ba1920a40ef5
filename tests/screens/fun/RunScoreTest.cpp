/*
 * Feeds a RunScore hand-written reports and times, and checks the points it gives for notes and
 * for holds. Time moves only through the arguments, so no frame runs. A note's report comes first,
 * reports with longNote set open a hold, and countHold turns the hold's length into points.
 */
#include "screens/fun/rules/RunScore.h"

#include "screens/fun/rules/StreamEvents.h"

#include <gtest/gtest.h>

namespace virelle::test {
namespace {

constexpr ScoreReport perfect{.step = 0, .accuracy = 1};
constexpr ScoreReport held{.step = 0, .accuracy = 1, .longNote = true};

TEST(RunScoreTest, ANoteEarnsFiveToFifteenPoints) {
    RunScore score;
    std::size_t step = 0;
    // The points match 5 plus ten times the accuracy, rounded: 0.05 gives 5.5, so 6, and 0.95
    // gives 14.5, so 15.
    for (const auto& [accuracy, points] : {std::pair{0.0, 5}, {0.05, 6}, {0.5, 10}, {0.95, 15}}) {
        const int before = score.playScore();
        score.onScore({.step = step++, .accuracy = accuracy}, 0ms);
        EXPECT_EQ(score.playScore() - before, points);
    }
    EXPECT_DOUBLE_EQ(score.averageAccuracy(10), 0.15) << "notes not played count as 0";
}

TEST(RunScoreTest, AHoldEarnsFiftyPointsASecondFromItsFirstReport) {
    RunScore score;
    score.onScore(perfect, 0ms);
    for (const auto time : {100ms, 500ms, 900ms})
        score.onScore(held, time);
    // The hold began at 100 ms, so 990 ms have passed: 49.5 points, cut to 49.
    score.countHold(1090ms);
    EXPECT_EQ(score.playScore(), 15 + 49);
    score.countHold(1140ms);
    EXPECT_EQ(score.playScore(), 15 + 49) << "it is counted at most every 50 ms";

    score.stopHold();
    score.onScore(held, 1200ms);
    score.countHold(1400ms);
    EXPECT_EQ(score.playScore(), 15 + 49 + 10);
}

TEST(RunScoreTest, AHoldEndsWhenItsReportsDo) {
    RunScore score;
    score.onScore(perfect, 0ms);
    score.onScore(held, 100ms);
    score.countHold(600ms);
    // The 500 ms without a report ended the hold, and this late report does not revive it.
    score.onScore(held, 700ms);
    score.countHold(900ms);
    EXPECT_EQ(score.playScore(), 15);
}

TEST(RunScoreTest, TheNextNoteEndsAHoldAndKeepsItsBonus) {
    RunScore score;
    score.onScore(perfect, 0ms);
    score.onScore(held, 0ms);
    score.countHold(400ms);
    score.onScore({.step = 1, .accuracy = 1}, 410ms);
    score.countHold(500ms);
    EXPECT_EQ(score.playScore(), 15 + 20 + 15);
}

} // namespace
} // namespace virelle::test
