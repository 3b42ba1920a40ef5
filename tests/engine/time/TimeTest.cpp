/*
 * Drives timers and transitions on a clock that moves only when a test advances it or runs frames,
 * so moments can be compared exactly. Most tests pass the shared note action, which stores the
 * current time in milliseconds, and then compare the list of moments.
 */
#include "engine/Runtime.h"
#include "engine/display/Container.h"
#include "support/Frames.h"

#include <gmock/gmock.h>

namespace virelle {
namespace {

using test::runFrames;
using testing::ElementsAre;

class Time : public testing::Test {
    // Stands first, so it is built before the owner of the timers and destroyed after it.
    Runtime m_runtime{{}};

protected:
    Scope owner;
    std::vector<double> moments;
    const Action note = [this] { moments.push_back(now().count()); };
};

TEST_F(Time, TimersFireAtTheirOwnMomentAndNeverInsideTheirStart) {
    timers().every(7ms, owner, note, {.count = 3});
    timers().after(10ms, owner, note);
    timers().after(0ms, owner, note);
    EXPECT_TRUE(moments.empty());

    runtime().advance(100ms);
    // Fired in order of time, not of starting: the repeating timer gives 7, 14 and 21, with the
    // others in between.
    EXPECT_THAT(moments, ElementsAre(0, 7, 10, 14, 21));
    EXPECT_EQ(timers().pendingCount(), 0U);
}

TEST_F(Time, PauseAndSuspensionKeepTheTimeLeftAndATagCancelsOnlyItsOwn) {
    Timer timer = timers().after(30ms, owner, note);
    timers().after(50ms, owner, note, "dropped");
    timers().cancel("dropped");
    runtime().advance(10ms);
    timer.pause();
    runtime().advance(100ms);
    timer.resume();
    runtime().feedSystemEvent(SystemEvent::ApplicationSuspend);
    runtime().advance(5s);
    runtime().feedSystemEvent(SystemEvent::ApplicationResume);
    runtime().advance(100ms);

    // 10 ms run before the pause, so 20 are left. The pause lasts until 110, the suspended 5 s do
    // not count, and 110 + 20 = 130.
    EXPECT_THAT(moments, ElementsAre(130));
}

TEST_F(Time, ATimerThatRestartsItselfAtOnceDoesNotHoldTheClock) {
    // If a timer of 0 ms could fire again within the same moment, the advance would never end.
    Action again = [&] { timers().after(0ms, owner, again); };
    again();
    runtime().advance(5ms);
    EXPECT_EQ(now(), 5ms);
}

TEST_F(Time, AListenerThatThrowsIsReportedAndTheOthersRun) {
    std::string error;
    runtime().uncaughtError.connect(owner, [&](const std::string& text) { error = text; });
    timers().after(1ms, owner, [] { throw std::runtime_error("broken"); });
    timers().after(2ms, owner, note);
    runtime().advance(10ms);

    EXPECT_EQ(error, "broken");
    EXPECT_THAT(moments, ElementsAre(2));
}

TEST_F(Time, ATransitionStartsFromTheValuesAfterItsDelayAndEndsExactly) {
    auto& box = stage().add<Container>({.width = 10});
    transitions().to(box, {.x = 200,
                           .scale = 3,
                           .width = 50,
                           .time = 100ms,
                           .delay = 50ms,
                           .easing = Easing::InQuad,
                           .onComplete = note});
    runFrames(40ms);
    box.x = 100;
    runFrames(60ms);
    // At 100 ms, half of the 100 ms after the delay is over, and InQuad makes 0.5 into 0.25. So x
    // is 100 + 0.25 * 100 = 125 and the width 10 + 0.25 * 40 = 20. The x set at 40 ms counts as
    // the start.
    EXPECT_DOUBLE_EQ(box.x, 125);
    EXPECT_DOUBLE_EQ(box.width(), 20);

    runFrames(100ms);
    EXPECT_EQ(box.yScale, 3);
    EXPECT_THAT(moments, ElementsAre(150));

    transitions().from(box, {.x = 0, .time = 100ms});
    // The starting value applies at once, and the box returns to the 200 it had.
    EXPECT_EQ(box.x, 0);
    runFrames(100ms);
    EXPECT_EQ(box.x, 200);
}

TEST_F(Time, EmptyTransitionsCompleteAndCancelledOnesNever) {
    auto& kept = stage().add<Group>();
    auto& stopped = stage().add<Group>();
    transitions().to(kept, {.x = 5, .time = 0ms, .onComplete = note});
    transitions().to(kept, {.y = 0, .time = 30ms, .onComplete = note});
    transitions().to(kept, {.tag = "tag", .onComplete = note});
    transitions().to(kept, {.onComplete = note}).cancel();
    transitions().to(stopped, {.x = 5, .onComplete = note});
    transitions().cancel("tag");
    transitions().cancel(stopped);
    runFrames(1s);

    // The empty time completes on the first frame, at 10 ms; the y that is already 0 still takes
    // its full 30.
    EXPECT_THAT(moments, ElementsAre(10, 30));
    EXPECT_EQ(stopped.x, 0);
}

} // namespace
} // namespace virelle
