/*
 * Checks progress rings and the level bar by waiting a set time in the middle of an animation and
 * comparing the fraction shown with the one worked out from its speed. The tolerances are wide
 * while something moves and narrow or absent once it has ended.
 */
#include "engine/display/Group.h"
#include "screens/controls/CircleProgress.h"
#include "screens/controls/LevelProgress.h"
#include "support/ScreenTest.h"

namespace virelle::test {
namespace {

using ProgressTest = ScreenTest;

TEST_F(ProgressTest, OnlyAContinuousRingGoesOnFromWhatItShowed) {
    start();
    auto& continuous = view().add<CircleProgress>({.continuous = true});
    auto& plain = view().add<CircleProgress>({});
    int completions = 0;
    for (CircleProgress* ring : {&continuous, &plain}) {
        ring->fill(0.3);
        // After 500 of 1000 ms the continuous ring is halfway from 0.3 to 0.8, at 0.55. The plain
        // one began again at 0 and is at 0.4.
        ring->fill(0.8, {.time = 1000ms, .onComplete = [&] { ++completions; }});
    }
    wait(500ms);
    EXPECT_NEAR(continuous.shownFraction(), 0.55, 0.02);
    EXPECT_NEAR(plain.shownFraction(), 0.4, 0.02);

    wait(1000ms);
    EXPECT_EQ(continuous.shownFraction(), 0.8);
    EXPECT_EQ(completions, 2);

    // A target below what is shown is taken at once, without running backwards over the second.
    continuous.fill(0.2, {.time = 1000ms});
    wait(20ms);
    EXPECT_EQ(continuous.shownFraction(), 0.2);
}

TEST_F(ProgressTest, ResetStopsARunningFill) {
    start();
    auto& ring = view().add<CircleProgress>({});
    // After 500 ms the ring is at 0.3, which is 30 steps of 0.01 or about one in 17 ms, not one
    // per millisecond. The reset must keep it there and never report completion.
    ring.fill(1, {.time = 1ms, .onComplete = [] { ADD_FAILURE(); }, .step = 0.01});
    wait(500ms);
    ring.reset();
    wait(2000ms);
    EXPECT_NEAR(ring.shownFraction(), 0.3, 0.02);
}

TEST_F(ProgressTest, APausedRingEmptiesOnFromWhereItStopped) {
    start();
    auto& ring = view().add<CircleProgress>({});
    // Empties from 1 to 0.2, so by 0.001 per millisecond: 0.6 at the pause, and 0.5 at 100 ms
    // after resuming. The paused second must not count.
    ring.fillDown(0.2, 800ms);
    wait(400ms);
    ring.pauseEffect();
    wait(1000ms);
    ring.resumeEffect();
    wait(100ms);
    EXPECT_NEAR(ring.shownFraction(), 0.5, 0.04);
    wait(1000ms);
    EXPECT_NEAR(ring.shownFraction(), 0.2, 1e-9);
}

TEST_F(ProgressTest, TheLevelBarIgnoresWhatIsNoFraction) {
    start();
    auto& bar = view().add<LevelProgress>();
    bar.setProgress(0.5, true);
    // Values outside 0 to 1 must neither show nor replace the target of 0.5 that the bar is still
    // moving to.
    bar.setProgress(1.2);
    bar.setProgress(-0.1);
    wait(1100ms);
    EXPECT_NEAR(bar.shownFraction(), 0.5, 1e-9);
    bar.reset();
    EXPECT_EQ(bar.shownFraction(), 0);
}

} // namespace
} // namespace virelle::test
