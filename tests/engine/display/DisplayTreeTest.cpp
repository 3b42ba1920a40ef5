/*
 * Builds small display trees on a stage and checks what comes out of them: bounds, recorded draw
 * steps, snapshots, shown frames and callbacks. The fixture gives each test a fresh Runtime, which
 * the tests reach through free functions such as stage(), runtime() and timers(). Coordinates grow
 * to the right and down, and x and y place an object's centre unless an anchor says otherwise.
 */
#include "engine/Runtime.h"
#include "engine/display/AnimatedImage.h"
#include "engine/display/Container.h"
#include "engine/display/Rectangle.h"
#include "engine/graphics/DisplayList.h"
#include "engine/graphics/Snapshot.h"
#include "support/Frames.h"

#include <gtest/gtest.h>

namespace virelle {
namespace {

class DisplayTree : public testing::Test {
    Runtime m_runtime{{}};
};

void expectBounds(const Bounds& actual, const Bounds& expected) {
    EXPECT_NEAR(actual.left, expected.left, 1e-9);
    EXPECT_NEAR(actual.top, expected.top, 1e-9);
    EXPECT_NEAR(actual.right, expected.right, 1e-9);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9);
}

TEST_F(DisplayTree, BoundsFollowAnchorClockwiseRotationAndAMirroredParent) {
    auto& layer = stage().add<Group>();
    layer.x = 1000;
    layer.xScale = -2;
    auto& bar = layer.add<Rectangle>({.x = 100, .y = 50, .width = 40, .height = 10, .anchorX = 0});
    bar.rotation = 90;

    // The anchor is at the left end, so the quarter turn swings the length of 40 downwards: y runs
    // from 50 to 90 and x is 100 give or take 5. The parent maps x to 1000 - 2x, which turns 95
    // into 810 and 105 into 790, so the edges have to swap to keep left below right.
    expectBounds(bar.boundsInParent(), {95, 50, 105, 90});
    expectBounds(bar.contentBounds(), {790, 50, 810, 90});
    EXPECT_EQ(bar.width(), 40);
    // Local points count from the middle of the rectangle, not from its anchor, so the far end of
    // the bar is at 20.
    EXPECT_NEAR((bar.contentToLocal({800, 90}) - Point{20, 0}).length(), 0, 1e-9);
}

TEST_F(DisplayTree, AGroupSpansItsChildrenAndAContainerOnlyItself) {
    auto& group = stage().add<Group>();
    group.add<Group>();
    group.add<Rectangle>({.x = 100, .y = 100, .width = 20, .height = 20}).isVisible = false;
    auto& container = group.add<Container>({.x = 200, .y = 100, .width = 10, .height = 10});
    container.add<Rectangle>({.width = 999, .height = 999});

    // The empty group adds nothing, while the invisible square still counts with 90 to 110. The
    // container ends at 205 however wide its child is.
    expectBounds(group.contentBounds(), {90, 90, 205, 110});
    group.anchorChildren = true;
    group.setAnchor(0, 1);
    // The children span 115 by 20, and the anchor puts the lower left corner of that on the
    // group's origin.
    expectBounds(group.contentBounds(), {0, -20, 115, 0});
}

TEST_F(DisplayTree, RecordsInOrderWhatShowsAndTheSameListWhileNothingChanges) {
    auto& group = stage().add<Group>();
    group.alpha = 0.5;
    auto& first = group.add<Rectangle>({.x = 1});
    stage().add<Rectangle>({.x = 2}).alpha = 0;
    auto& moved = stage().add<Rectangle>({.x = 3});
    moved.alpha = 0.5;
    group.insert(moved);
    first.toFront();

    DisplayList list;
    DisplayList again;
    runtime().record(list);
    runtime().record(again);
    ASSERT_EQ(list.steps.size(), 2U);
    // The object at 3 comes first because toFront ran after the insert, and the one at 2 is left
    // out for its alpha of 0. Under the group the alphas multiply: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(list.steps[0].state.transform.tx, 3);
    EXPECT_EQ(list.steps[0].state.alpha, 0.25);
    EXPECT_TRUE(list == again);

    first.color = Color::black();
    runtime().record(again);
    EXPECT_FALSE(list == again);
}

TEST_F(DisplayTree, AGroupIsPicturedWholeAndAloneWhenCoveredOrOffScreen) {
    const Size screen = runtime().contentSize();
    for (const double x : {screen.width / 2, screen.width + 300}) {
        auto& card = stage().add<Group>();
        card.x = x;
        card.y = screen.height / 2;
        card.setScale(2);
        card.add<Rectangle>({.x = -10, .width = 20, .height = 10, .color = {1, 0, 0}});
        card.add<Rectangle>({.x = 10, .width = 20, .height = 10, .color = {0, 1, 0}});
        stage().add<Rectangle>({.x = x, .y = card.y, .width = 200, .height = 200});

        const Snapshot picture = Snapshot::of(card);
        // Two pieces of 20 by 10 side by side make 40 by 10, which the card's scale doubles.
        EXPECT_EQ(picture.size(), (Size{80, 20})) << x;
        EXPECT_EQ(picture.colorAt({5, 10}), (Color{1, 0, 0})) << x;
        EXPECT_EQ(picture.colorAt({75, 10}), (Color{0, 1, 0})) << x;
        stage().removeAllChildren();
    }
}

TEST_F(DisplayTree, ASequencePlaysItsPassesAndRestsOnTheLastFrame) {
    auto& image = stage().add<AnimatedImage>(std::vector<Sequence>{
        {.frames = {{.name = "a"}, {.name = "b"}}, .time = 100ms, .loopCount = 2}});
    image.play();
    std::string shown;
    for (int i = 0; i < 4; ++i) {
        test::runFrames(60ms);
        shown += image.picture().name;
    }
    // Two frames share 100 ms, so both passes are over at 200 ms. Looks at 60, 120, 180 and 240 ms
    // find b, a, b and then the last frame, which stays.
    EXPECT_EQ(shown, "babb");
    EXPECT_FALSE(image.isPlaying());
}

TEST_F(DisplayTree, AnObjectMayRemoveItsParentFromAnyOfItsOwnCallbacks) {
    using Trigger = std::function<void(DisplayObject&, const Action&)>;
    const Trigger triggers[] = {
        [](DisplayObject& object, const Action& act) {
            object.touch.connect(object, [act](const TouchEvent&) {
                act();
                return false;
            });
            runtime().feedTouch(TouchPhase::Began, 1, {});
            runtime().feedTouch(TouchPhase::Ended, 1, {});
        },
        [](DisplayObject& object, const Action& act) { timers().every(5ms, object, act); },
        [](DisplayObject& object, const Action& act) {
            transitions().to(object, {.x = 9, .onStep = act, .onComplete = act});
        },
        [](DisplayObject& object, const Action& act) {
            runtime().enterFrame.connect(object, [act](const FrameEvent&) { act(); });
        },
    };
    for (const Trigger& trigger : triggers) {
        auto& parent = stage().add<Group>();
        auto& object = parent.add<Rectangle>({.width = 10, .height = 10});
        const Handle<Rectangle> handle = object;
        int calls = 0;
        trigger(object, [&] {
            ++calls;
            // This runs inside the object's own callback, so removing twice must do nothing more
            // and both objects must stay readable until it returns. The timer belongs to a group
            // added to the removed parent and goes with it, which keeps calls at 1.
            parent.removeSelf();
            parent.removeSelf();
            object.removeSelf();
            object.x = parent.x;
            timers().after(0ms, parent.add<Group>(), [&] { ++calls; });
        });
        test::runFrames(600ms);

        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(handle);
        EXPECT_EQ(timers().pendingCount() + transitions().runningCount(), 0U);
    }
}

} // namespace
} // namespace virelle
