/*
 * Feeds touches and wheel turns into a Runtime and checks which objects hear them and in what
 * order. Listening objects add their letter to a shared text, which feed hands back and clears, so
 * a result covers just the event fed. Pads are squares around the origin, which is also the
 * default position, so they overlap and only their order in the tree, their visibility and the
 * focus decide who hears. The listener's return value says whether it claims the event.
 */
#include "engine/input/Touches.h"

#include "engine/Runtime.h"
#include "engine/display/Container.h"
#include "engine/display/Rectangle.h"

#include <gtest/gtest.h>

namespace virelle {
namespace {

using enum TouchPhase;

class TouchesTest : public testing::Test {
protected:
    void listen(DisplayObject& object, char name, bool claims) {
        object.touch.connect(object, [this, name, claims](const TouchEvent& event) {
            m_heard += name;
            last = event;
            return claims;
        });
    }

    /// A square of 100 around the origin that notes its name at every touch.
    Rectangle& addPad(Group& parent, char name, bool claims = false) {
        auto& pad = parent.add<Rectangle>({.width = 100, .height = 100});
        listen(pad, name, claims);
        return pad;
    }

    /// Who heard the event, in order.
    std::string feed(TouchPhase phase, Point position = {}, TouchId id = 1) {
        m_runtime.feedTouch(phase, id, position);
        return std::exchange(m_heard, {});
    }

    TouchEvent last;

private:
    Runtime m_runtime{{}};
    std::string m_heard;
};

TEST_F(TouchesTest, GoesFromTheTopDownAndToAGroupAfterItsChildrenUntilClaimed) {
    addPad(stage(), 'x');
    addPad(stage(), 'c', true);
    auto& group = stage().add<Group>();
    listen(group, 'G', false);
    addPad(group, 'b');
    addPad(group, 'a');

    // Later children lie on top, so a comes before b. Their group follows, reached through them,
    // and then c claims the event and keeps it from x.
    EXPECT_EQ(feed(Moved), "abGc");
}

TEST_F(TouchesTest, UnseenObjectsAreHitOnlyWhenFlagged) {
    addPad(stage(), 'a').alpha = 0.01;
    addPad(stage(), 'b').alpha = 0;
    addPad(stage(), 'c').isVisible = false;
    auto& flagged = addPad(stage(), 'd');
    flagged.isVisible = false;
    flagged.isHitTestable = true;
    auto& faded = stage().add<Group>();
    faded.alpha = 0;
    addPad(faded, 'e');
    addPad(stage().add<Container>({.width = 10, .height = 10}), 'f');

    // d answers because of its flag, and a because an alpha of 0.01 is still above 0. The pad f
    // would reach the point, but its container extends only 5 from the origin and cuts it off.
    EXPECT_EQ(feed(Began, {20, 0}), "da");
}

TEST_F(TouchesTest, FocusFollowsTheFingerCanBeTakenOverAndEndsWithTheTouch) {
    auto& first = addPad(stage(), 'a');
    auto& second = addPad(stage(), 'b');
    feed(Began, {1, 2});

    touches().setFocus(1, first);
    EXPECT_EQ(feed(Moved, {500, 0}), "a");
    EXPECT_EQ(last.start(), (Point{1, 2}));
    touches().setFocus(1, second);
    // The focus has already passed to second, so releasing it for first must change nothing.
    touches().releaseFocus(first);
    EXPECT_EQ(feed(Ended, {500, 0}), "b");
    EXPECT_EQ(feed(Began), "ba");
}

TEST_F(TouchesTest, ASecondFingerCountsOnlyIfItCameDownUnderMultitouch) {
    addPad(stage(), 'a');
    feed(Began);
    EXPECT_EQ(feed(Began, {}, 2), "");
    touches().setMultitouch(true);
    // The finger came down while only one counted, so switching multitouch on afterwards does not
    // make its lift heard.
    EXPECT_EQ(feed(Ended, {}, 2), "");
    EXPECT_EQ(feed(Began, {}, 2), "a");
    touches().setMultitouch(false);
    EXPECT_EQ(feed(Ended, {}, 2), "a");
}

TEST_F(TouchesTest, OnlyAFingerThatLiftsWithoutStrayingTaps) {
    auto& pad = addPad(stage(), 'a', true);
    int taps = 0;
    pad.tap.connect(pad, [&](const TapEvent&) { return ++taps > 0; });

    feed(Began);
    feed(Ended, {3, 3});
    EXPECT_EQ(taps, 1);

    feed(Began);
    feed(Moved, {40, 0});
    // Lifts where it came down, yet must not tap: having strayed by 40 counts for the rest of the
    // touch.
    feed(Ended);
    feed(Began);
    runtime().cancelTouches();
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(last.phase == Cancelled && last.skipPerfrom);
}

TEST_F(TouchesTest, AnInterruptionEndsTheHeldFingersAndLeavesThemUnheardUntilTheyLift) {
    touches().setMultitouch(true);
    auto& held = addPad(stage(), 'h');
    auto& cover = addPad(stage(), 'c', true);
    cover.isVisible = false;
    int taps = 0;
    held.tap.connect(held, [&](const TapEvent&) { return ++taps > 0; });
    feed(Began, {}, 1);
    touches().setFocus(1, held);
    // The second finger brings the cover as it comes down, and keeps its own touch.
    held.touch.connect(held, [&](const TouchEvent& event) {
        if (event.id == 2 && event.phase == Began) {
            cover.isVisible = true;
            touches().interrupt();
        }
        return true;
    });
    // The first h is finger 2 coming down. The listener added above then calls interrupt, and the
    // Cancelled of finger 1 arrives from within that call as the second h, which is why last holds
    // it.
    EXPECT_EQ(feed(Began, {}, 2), "hh");
    EXPECT_TRUE(last.phase == Cancelled && last.id == 1 && last.skipPerfrom);

    EXPECT_EQ(feed(Moved, {5, 0}, 1), "");
    EXPECT_EQ(feed(Ended, {}, 1), "");
    EXPECT_EQ(taps, 0) << "the lift taps nothing under the cover";
    // Finger 2 has no focus, so its lift goes to what lies on top by now, the cover.
    EXPECT_EQ(feed(Ended, {}, 2), "c");
    EXPECT_EQ(feed(Began, {}, 1), "c") << "the next touch is heard again";
}

TEST_F(TouchesTest, TheWheelReachesAListThroughItsRowsButNotThroughACover) {
    auto& list = stage().add<Group>();
    addPad(list, 'r');
    int turns = 0;
    list.wheel.connect(list, [&](const WheelEvent&) { return ++turns > 0; });

    runtime().feedWheel({}, {0, 10});
    // This pad has no wheel listener, yet it stops the wheel because it lies on top and is no
    // child of the list. The row has none either, but passes the wheel up to its group.
    addPad(stage(), 'c');
    runtime().feedWheel({}, {0, 10});
    EXPECT_EQ(turns, 1);
}

} // namespace
} // namespace virelle
