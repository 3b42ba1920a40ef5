/*
 * Tests a horizontally sliding row of items and a progress bar with a thumb, both moved by
 * scripted touches. For the row, the time between touches matters as much as the distance: a drag
 * that rests before its release stops there, a quick one carries on. For the bar, the place of the
 * touch sets the progress, and `events` shows which touches give a signal.
 */
#include "ui/paging/SlideView.h"

#include "ui/WidgetFixture.h"
#include "ui/button/ActionButton.h"
#include "ui/paging/SlideBar.h"

namespace virelle::test {
namespace {

class SlideViewTest : public WidgetFixture {
protected:
    SlideViewTest() {
        view.setPosition({300, 360});
        for (int item = 0; item < 5; ++item) {
            auto& button = view.addItem(
                Visual::of<ActionButton>({.normal = box(100, 100), .active = box(100, 100)}));
            dynamic_cast<ActionButton&>(button).performAction.connect(
                *this, [this, item](Point) { events.push_back("item " + std::to_string(item)); });
        }
    }

    /// Presses, waits, moves by that much and lets go at once.
    void dragBy(double dx, Milliseconds before = 100ms) {
        finger(TouchPhase::Began, start);
        runFrames(before);
        finger(TouchPhase::Moved, start + Point{dx, 0});
        finger(TouchPhase::Ended, start + Point{dx, 0});
    }

    static constexpr Point start{400, 360};
    SlideView& view = stage().add<SlideView>({.viewableWidth = 300, .gap = 10});
};

TEST_F(SlideViewTest, ItsItemsSetHowFarItSlides) {
    // Five items of 100 and four gaps of 10 make 540, which is 240 more than the view shows; the
    // limit is one unit beyond that. Content narrower than the view gives 0, not a negative limit.
    EXPECT_DOUBLE_EQ(view.getMaxSlide(), 241);
    auto& narrow = stage().add<SlideView>({.viewableWidth = 300});
    narrow.addItem(box(100, 50));
    EXPECT_EQ(narrow.getMaxSlide(), 0);
}

TEST_F(SlideViewTest, PastAnEndItFollowsAtHalfThePaceAndSpringsBack) {
    // A drag of -300 passes the end at -241 by 59, and half of that is added: -241 - 29.5 =
    // -270.5. The pauses of a second around the moves take the speed out of the release, so -100
    // rests where it was left.
    const struct {
        double dx;
        double held;
        double rest;
    } cases[] = {{100, 50, 0}, {-300, -270.5, -241}, {-100, -100, -100}};
    for (const auto& entry : cases) {
        view.setSlide(0);
        finger(TouchPhase::Began, start);
        runFrames(1s);
        finger(TouchPhase::Moved, start + Point{entry.dx, 0});
        runFrames(1s);
        finger(TouchPhase::Moved, start + Point{entry.dx, 0});
        EXPECT_DOUBLE_EQ(view.getSlide(), entry.held) << entry.dx;
        finger(TouchPhase::Ended, start + Point{entry.dx, 0});
        runFrames(250ms);
        EXPECT_DOUBLE_EQ(view.getSlide(), entry.rest) << entry.dx;
    }
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(SlideViewTest, AQuickReleaseCarriesItOnWithinTheEnds) {
    dragBy(-100);
    runFrames(150ms);
    EXPECT_DOUBLE_EQ(view.getSlide(), -100 - 50 * device().deviceScale);
    view.setSlide(-200);
    dragBy(-30, 10ms);
    runFrames(150ms);
    EXPECT_DOUBLE_EQ(view.getSlide(), -241);

    // 70 units in 100 ms are too slow to carry on, while the 100 units above were fast enough.
    view.setSlide(0);
    dragBy(-70);
    runFrames(150ms);
    EXPECT_DOUBLE_EQ(view.getSlide(), -70);
}

TEST_F(SlideViewTest, ATapReachesTheItemAndADragTakesTheTouchFromIt) {
    click({view.x + 50, 360});
    // The drag goes past the start, so the second that follows lets the row spring back to 0. Only
    // then does 160 meet the middle of the second item, which spans 110 to 210.
    dragBy(11, 10ms);
    runFrames(1s);
    click({view.x + 160, 360});
    EXPECT_THAT(events, ElementsAre("item 0", "item 1"));
}

TEST_F(SlideViewTest, TheStepsToASideNeverSpringBack) {
    view.setSlide(-241);
    view.gotoRight();
    runFrames(1s);
    EXPECT_DOUBLE_EQ(view.getSlide(), -241 - 50 * device().deviceScale);
}

class SlideBarTest : public WidgetFixture {
protected:
    SlideBarTest() {
        bar.setPosition(middle);
        bar.onSlide.connect(*this, [this] { events.push_back("slide"); });
        bar.pressed.connect(*this, [this] { events.push_back("press"); });
    }

    SlideBar& bar = stage().add<SlideBar>(
        {.background = box(420, 20), .processBar = box(400, 10), .thumbBar = box(30, 30)});
};

TEST_F(SlideBarTest, APressSetsTheProgressWithinTheEnds) {
    EXPECT_DOUBLE_EQ(bar.getProcess(), 0.01);
    // The bar is 400 wide around x = 640, so it runs from 440 to 840, and 540 gives 100 / 400 =
    // 0.25.
    const struct {
        double x;
        double process;
    } cases[] = {{440, 0}, {840, 1}, {540, 0.25}};
    for (const auto& entry : cases) {
        click({entry.x, middle.y});
        EXPECT_DOUBLE_EQ(bar.getProcess(), entry.process) << entry.x;
    }
    // A click logs two entries, "slide" and "press"; its release adds none.
    EXPECT_EQ(events.size(), 2 * std::size(cases));
    finger(TouchPhase::Began, {640, middle.y});
    finger(TouchPhase::Moved, {100, middle.y});
    EXPECT_DOUBLE_EQ(bar.getProcess(), 0);
    finger(TouchPhase::Ended, {100, middle.y});
}

TEST_F(SlideBarTest, AReleaseElsewhereMovesTheThumbSilently) {
    finger(TouchPhase::Began, {540, middle.y});
    finger(TouchPhase::Moved, {640, middle.y});
    finger(TouchPhase::Ended, {740, middle.y});
    // The press gives "slide" and "press", the move another "slide". The release at 740 still sets
    // (740 - 440) / 400 = 0.75 but signals nothing.
    EXPECT_THAT(events, ElementsAre("slide", "press", "slide"));
    EXPECT_DOUBLE_EQ(bar.getProcess(), 0.75);
}

} // namespace
} // namespace virelle::test
