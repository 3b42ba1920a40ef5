/*
 * Checks two floating containers: a ring of items that turns a tapped item to the top, and a stack
 * that fans out and folds back. Both move over time, so a test starts a movement, runs frames and
 * then reads angles or positions. The ring's items and its start and stop signals write to one
 * events list, which shows whether a tap turned the ring or made an item act.
 */
#include "ui/floating/CircleMenu.h"

#include "ui/WidgetFixture.h"
#include "ui/button/ActionButton.h"
#include "ui/floating/CollapseComponent.h"

namespace virelle::test {
namespace {

using testing::DoubleNear;
using testing::Pointwise;

class CircleMenuTest : public WidgetFixture {
protected:
    CircleMenuTest() {
        menu.setPosition(middle);
        for (const char* name : {"top", "right", "bottom", "left"}) {
            auto& item = stage().add<ActionButton>(
                ActionButton::Options{.normal = box(40, 40), .active = box(40, 40)});
            item.performAction.connect(*this, [this, name](Point) { events.push_back(name); });
            menu.addItem(item);
        }
        note(menu.startRotate, "start");
        note(menu.stopRotate, "stop");
    }

    // The inner group holds the items in reverse order of adding: item 0 is child 3.
    Point itemAt(std::size_t index) const {
        return menu.localToContent(dynamic_cast<Group&>(menu.child(0)).child(3 - index).position());
    }

    CircleMenu& menu = stage().add<CircleMenu>({.radius = 100, .itemWidth = 40});
};

TEST_F(CircleMenuTest, ItemsStandClockwiseFromTheTop) {
    EXPECT_EQ(itemAt(0), middle + Point(0, -100));
    // The places off the top come from rounded arithmetic, so they are compared with a tolerance.
    EXPECT_NEAR(itemAt(1).x, middle.x + 100, 1e-9);
    EXPECT_NEAR(itemAt(2).y, middle.y + 100, 1e-9);
    EXPECT_NEAR(itemAt(3).x, middle.x - 100, 1e-9);
}

TEST_F(CircleMenuTest, ATapTurnsTheItemToTheFrontTheShorterWay) {
    const struct {
        Point offset;
        double end;
        double halfway;
    } cases[] = {{{100, 0}, 270, 300}, {{-100, 0}, 90, 0}, {{0, 100}, 180, 0}};
    // The right item stands 90 degrees clockwise from the top, so the shorter way is back by 90,
    // to 270; the left one goes forward to 90. The tapped item itself does not act, which is why
    // no name is in the list.
    for (const auto& entry : cases) {
        menu.setRotation(0);
        events.clear();
        click(middle + entry.offset);
        runFrames(250ms);
        EXPECT_DOUBLE_EQ(menu.angle(), entry.end) << entry.end;
        EXPECT_THAT(events, ElementsAre("start", "stop"));
    }
}

TEST_F(CircleMenuTest, TheFrontItemActsAndNothingTurns) {
    click(middle + Point(0, -100));
    runFrames(500ms);
    // At the front there is no way to go: the item's action takes the place of the stop signal.
    EXPECT_THAT(events, ElementsAre("start", "top"));
    EXPECT_EQ(menu.angle(), 0);
}

TEST_F(CircleMenuTest, DraggingDoesNotTurnIt) {
    finger(TouchPhase::Began, middle + Point(100, 0));
    finger(TouchPhase::Moved, middle + Point(0, 100));
    // The finger ends on the left item, but the press began on the right one, and that decides the
    // target: 270 and not 90.
    finger(TouchPhase::Moved, middle + Point(-100, 0));
    EXPECT_EQ(menu.angle(), 0);
    finger(TouchPhase::Ended, middle + Point(-100, 0));
    events.clear();
    runFrames(2s);
    // The turn to the right item took longer for the half circle that the finger went round.
    EXPECT_DOUBLE_EQ(menu.angle(), 270);
}

class CollapseComponentTest : public WidgetFixture {
protected:
    CollapseComponentTest() {
        stack.setPosition(middle);
        for (int item = 0; item < 3; ++item)
            stack.addItem(box(40, 40));
    }

    // Children are stored with the newest first; the reversal gives the places in the order of
    // adding.
    std::vector<double> places() const {
        std::vector<double> xs(3);
        for (std::size_t index = 0; index < 3; ++index)
            xs[2 - index] = stack.child(index).x;
        return xs;
    }

    CollapseComponent& stack = stage().add<CollapseComponent>(
        {.direction = CollapseComponent::Direction::Right, .gap = 10});
};

TEST_F(CollapseComponentTest, FansOutEdgeToEdgeAndFoldsBack) {
    const double peek = 10 * device().deviceScale;
    EXPECT_THAT(places(), Pointwise(DoubleNear(1e-9), {0.0, peek, 2 * peek}));
    click(middle);
    runFrames(50ms);
    // Still moving: a second call changes nothing.
    stack.performAction();
    runFrames(150ms);
    // Each step is an item's width of 40 plus the gap of 10. Had the call halfway through been
    // obeyed, the stack would be folding again.
    EXPECT_THAT(places(), Pointwise(DoubleNear(1e-9), {0.0, 50.0, 100.0}));
    stack.performAction();
    runFrames(200ms);
    EXPECT_THAT(places(), Pointwise(DoubleNear(1e-9), {0.0, peek, 2 * peek}));
}

} // namespace
} // namespace virelle::test
