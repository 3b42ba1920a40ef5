/*
 * Feeds touches to a tracker of 400 by 200 in the middle of the stage and checks what it signals.
 * Presses and moves are logged as text in `events`, release speeds go into `speeds`. Frames run
 * between touches because speed is measured over time, and a touch with no frame in it has none.
 */
#include "ui/paging/MovementTracker.h"

#include "ui/WidgetFixture.h"

namespace virelle::test {
namespace {

class MovementTrackerTest : public WidgetFixture {
protected:
    MovementTrackerTest() {
        tracker.setPosition(middle);
        tracker.onPress.connect(*this, [this](Point) { events.push_back("press"); });
        tracker.onMove.connect(*this, [this](double delta, double distance) {
            events.push_back("move " + std::to_string(static_cast<int>(delta)) + " " +
                             std::to_string(static_cast<int>(distance)));
        });
        tracker.onRelease.connect(*this, [this](Point, double vx) { speeds.push_back(vx); });
    }

    // Being a default member initializer, this runs after the base fixture is built and before the
    // constructor body, which already connects to the tracker.
    MovementTracker& tracker = stage().add<MovementTracker>({.width = 400, .height = 200});
    std::vector<double> speeds;
};

TEST_F(MovementTrackerTest, ReportsSidewaysStepsDistancesAndALimitedSpeed) {
    finger(TouchPhase::Began, middle);
    runFrames(10ms);
    finger(TouchPhase::Moved, middle + Point{30, 0});
    finger(TouchPhase::Moved, middle + Point{30, 40});
    runFrames(10ms);
    finger(TouchPhase::Moved, middle + Point{-70, 40});
    runFrames(10ms);
    finger(TouchPhase::Ended, middle + Point{-70, 40});
    // Each move gives the sideways step and then the distance from the press: from 30 to -70 the
    // step is -100 and the distance -70. A purely vertical move is still reported, with a step of
    // 0.
    EXPECT_THAT(events, ElementsAre("press", "move 30 30", "move 0 30", "move -100 -70"));
    // 100 units in 10 ms is twice the limit.
    EXPECT_THAT(speeds, ElementsAre(-5));
}

TEST_F(MovementTrackerTest, EachTouchStartsAtNoSpeed) {
    finger(TouchPhase::Began, middle);
    runFrames(10ms);
    finger(TouchPhase::Moved, middle + Point{20, 0});
    runFrames(10ms);
    finger(TouchPhase::Ended, middle + Point{20, 0});
    // Within one frame: nothing has been measured for this touch.
    finger(TouchPhase::Began, middle);
    finger(TouchPhase::Moved, middle + Point{1, 0});
    finger(TouchPhase::Ended, middle + Point{1, 0});
    // The first touch covers 20 units in 10 ms, hence 2. The second would show that value again if
    // it were carried over.
    EXPECT_THAT(speeds, ElementsAre(2, 0));
}

TEST_F(MovementTrackerTest, IgnoresTouchesWhileDisabledOrBegunElsewhere) {
    tracker.disabled = true;
    click(middle);
    EXPECT_EQ(pressesOnFloor, 1);
    tracker.disabled = false;
    // This press lies outside the tracker, so moving into it later and lifting there must stay
    // unreported.
    finger(TouchPhase::Began, {10, 10});
    finger(TouchPhase::Moved, middle);
    finger(TouchPhase::Ended, middle);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(speeds, IsEmpty());
}

} // namespace
} // namespace virelle::test
