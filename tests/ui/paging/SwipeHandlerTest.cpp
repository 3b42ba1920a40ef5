/*
 * Plays timed touches straight into a swipe handler, without a stage, and checks which callback
 * ends the touch. The handler settles on one direction early and keeps it; speed at the release
 * then decides between a fling and a drag. Meanwhile it switches vertical scrolling off and on
 * through a callback, which `classify` checks along the way.
 */
#include "ui/paging/SwipeHandler.h"

#include "core/Device.h"

#include <gtest/gtest.h>

namespace virelle::test {
namespace {

struct Step {
    double time = 0;
    Point place;
};

/// Plays a touch from the origin whose last step is the release, and says how it was classified.
std::string classify(const std::vector<Step>& steps, bool isHorizontalDisabled) {
    std::string outcome = "nothing";
    bool canScroll = true;
    SwipeHandler handler({
        .onHorizontalSwipeEnded = [&](double fling, double,
                                      double) { outcome = fling > 0 ? "right" : "left"; },
        .onVerticalSwipeEnded = [&](double) { outcome = "vertical fling"; },
        .onHorizontalSwipeCancelled = [&](double) { outcome = "horizontal drag"; },
        .onVerticalSwipeCancelled = [&](double) { outcome = "vertical drag"; },
        .setVerticalSwipeEnabled = [&](bool isEnabled) { canScroll = isEnabled; },
        .isHorizontalSwipeDisabled = isHorizontalDisabled,
    });
    handler.touch({});
    bool couldScroll = true;
    for (const Step& step : steps) {
        // Keeps the state from before the step, since the release switches scrolling on again.
        // Just before the release it must be on if the touch was vertical, and off if it was
        // horizontal or still undecided.
        couldScroll = canScroll;
        handler.touch({.phase = &step == &steps.back() ? TouchPhase::Ended : TouchPhase::Moved,
                       .x = step.place.x,
                       .y = step.place.y,
                       .time = Milliseconds(step.time)});
    }
    EXPECT_EQ(couldScroll, outcome.starts_with("vertical")) << outcome;
    EXPECT_TRUE(canScroll);
    return outcome;
}

TEST(SwipeHandlerTest, ChoosesOneDirectionAndTellsAFlingFromADrag) {
    const Device screen{SystemInfo{}};
    // A first step of 25 sideways and 30 down is already horizontal, and 600 down afterwards
    // doesn't change that. A step of 97 in 100 ms is 0.97 a millisecond and flings, 95 does not.
    // When the last two steps share a time, 1 unit between them counts as a fling and no distance
    // as a drag.
    const struct {
        std::vector<Step> steps;
        std::string outcome;
        bool isHorizontalDisabled = false;
    } cases[] = {
        {{{100, {20, 20}}, {200, {20, 20}}}, "nothing"},
        {{{100, {25, 30}}, {200, {25, 300}}, {300, {25, 600}}}, "horizontal drag"},
        {{{100, {0, 30}}, {200, {300, 30}}, {300, {600, 30}}}, "vertical drag"},
        // On a screen 1280 wide a steady fling starts at 0.96 units a millisecond, either way.
        {{{100, {-97, 0}}, {200, {-194, 0}}}, "left"},
        {{{100, {-95, 0}}, {200, {-190, 0}}}, "horizontal drag"},
        {{{100, {0, 97}}, {200, {0, 194}}}, "vertical fling"},
        {{{100, {0, 95}}, {200, {0, 190}}}, "vertical drag"},
        // Without a sample it takes twice the speed.
        {{{30, {45, 0}}, {40, {60, 0}}}, "horizontal drag"},
        {{{100, {30, 0}}, {100, {31, 0}}}, "right"},
        {{{100, {300, 0}}, {100, {300, 0}}}, "horizontal drag"},
        {{{100, {200, 0}}, {200, {400, 0}}}, "nothing", true},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(classify(entry.steps, entry.isHorizontalDisabled), entry.outcome)
            << &entry - cases;
}

TEST(SwipeHandlerTest, FollowsATouchThatBeganElsewhereOnlyWhenAllowed) {
    const Device screen{SystemInfo{}};
    std::vector<double> moves;
    SwipeHandler handler({.onHorizontalMoved = [&](double dx) { moves.push_back(dx); }});
    handler.touch({.phase = TouchPhase::Moved, .x = 100});
    handler.enableSwipeWithoutBeganPhase();
    // The first move after the permission serves as the starting point and reports nothing; the
    // next reports 230 - 200 = 30. The move to 100 came before the permission and leaves no trace.
    handler.touch({.phase = TouchPhase::Moved, .x = 200});
    handler.touch({.phase = TouchPhase::Moved, .x = 230});
    EXPECT_EQ(moves, std::vector<double>{30});
}

} // namespace
} // namespace virelle::test
