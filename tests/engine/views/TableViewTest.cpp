/*
 * Builds tables with rows 50 high and drives them by clicks, drags, flings and the wheel, then
 * checks what is drawn, selected and scrolled. The fixture's callbacks count the rendered rows and
 * collect selected indexes and row phases. The content position is 0 at the top and falls as the
 * table scrolls down, so a row's top on the screen is its index times 50 plus that position.
 * Gliding, bouncing and closing gaps need frames to run before the result is read.
 */
#include "engine/views/TableView.h"

#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/input/Touches.h"
#include "engine/views/ScrollView.h"
#include "support/Frames.h"
#include "support/Gestures.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TableViewTest : public testing::Test {
protected:
    /// 400 by 300 at the screen's corner, with rows 50 high.
    TableView& makeTable(int rows, bool isBounceEnabled = true) {
        auto& table = stage().add<TableView>({
            .width = 400,
            .height = 300,
            .isBounceEnabled = isBounceEnabled,
            .onRowRender = [this](TableRow&) { ++m_renderCount; },
            .onRowSelect = [this](TableRow& row) { m_selected.push_back(row.index()); },
            .onRowTouch = [this](TableRow&, RowPhase phase) { m_phases.push_back(phase); },
        });
        for (int i = 0; i < rows; ++i)
            table.insertRow({.rowHeight = 50});
        return table;
    }

    /// Holds the focus and acts on a release inside, as the toolkit's buttons do.
    void addButton(TableRow& row) {
        // Placed by its centre, so it covers the right quarter of a row: 300 to 400 across and the
        // full 50 down.
        auto& button = row.add<Rectangle>({.x = 350, .y = 25, .width = 100, .height = 50});
        button.touch.connect(button, [this, &button](const TouchEvent& event) {
            if (event.phase == TouchPhase::Began)
                touches().setFocus(event.id, button);
            if (event.isRelease() && button.contentBounds().contains(event.position()))
                ++m_buttonActions;
            // Any release clears this, also one outside the button that counts as no action.
            m_isButtonPressed = !event.isRelease();
            return true;
        });
    }

    Runtime m_runtime{{}};
    std::vector<std::size_t> m_selected;
    std::vector<RowPhase> m_phases;
    int m_renderCount = 0;
    int m_buttonActions = 0;
    bool m_isButtonPressed = false;
};

TEST_F(TableViewTest, DrawsOnlyTheRowsInSight) {
    TableView& table = makeTable(20000);
    // A height of 300 shows six rows of 50.
    EXPECT_EQ(m_renderCount, 6);

    table.scrollToIndex(15000);
    // Six more for the new place; the thousands of rows jumped over are never rendered.
    EXPECT_EQ(m_renderCount, 12);
    EXPECT_EQ(table.getRowAtIndex(0), nullptr);
    EXPECT_EQ(table.getRowAtIndex(15000)->contentBounds(), (Bounds{0, 0, 400, 50}));

    table.scrollToIndex(19999);
    // The last row cannot reach the top, as the content ends there, so it rests on the lower edge.
    EXPECT_EQ(table.getRowAtIndex(19999)->contentBounds().bottom, 300);
}

TEST_F(TableViewTest, OneClickSelectsOnce) {
    makeTable(3);
    click({100, 75});
    // Three rows end at 150, so this click meets none and adds neither a selection nor a phase.
    click({100, 250});
    EXPECT_THAT(m_selected, ElementsAre(1));
    EXPECT_THAT(m_phases, ElementsAre(RowPhase::Press, RowPhase::Release, RowPhase::Tap));
}

TEST_F(TableViewTest, AShakyPressSelectsButASwipeOrACancelledTouchDoesNot) {
    makeTable(3);
    // Beyond the tap slop, yet still a selection: a row forgives more than a tap does.
    dragAndRest({100, 25}, {100 + 1.5 * touches().tapSlop(), 25});
    EXPECT_THAT(m_selected, ElementsAre(0));

    dragAndRest({300, 75}, {100, 75});
    EXPECT_EQ(m_phases.back(), RowPhase::SwipeLeft);
    drag({100, 125}, {101, 125}, 50ms);
    runtime().cancelTouches();
    EXPECT_THAT(m_selected, ElementsAre(0));
}

TEST_F(TableViewTest, AButtonInARowActsAloneAndADragFromItScrolls) {
    TableView& table = makeTable(20);
    addButton(*table.getRowAtIndex(4));

    // Row 4 covers 200 to 250, so this is the middle of its button.
    click({350, 225});
    EXPECT_EQ(m_buttonActions, 1);

    dragAndRest({350, 225}, {350, 25});
    // The finger moves 200 up, but the slop that turns the press into a scroll is not made up for.
    EXPECT_NEAR(table.contentPosition(), -200 + touches().tapSlop(), 1e-6);
    EXPECT_FALSE(m_isButtonPressed);
    EXPECT_EQ(m_buttonActions, 1);
    EXPECT_THAT(m_selected, IsEmpty());
}

TEST_F(TableViewTest, ATapThatAChildClaimsDoesNotSelect) {
    TableView& table = makeTable(3);
    // Reaches from 0 to 50 across and from -50 to 50 down, so the click at (25, 25) falls on it.
    auto& heart = table.getRowAtIndex(0)->add<Rectangle>({.x = 25, .width = 50, .height = 100});
    heart.tap.connect(heart, [](const TapEvent&) { return true; });
    click({25, 25});
    EXPECT_THAT(m_selected, IsEmpty());
}

TEST_F(TableViewTest, AFlingGlidesOnAndATouchStopsItWithoutSelecting) {
    TableView& table = makeTable(200);
    fling({100, 280}, {100, 80}, 100ms);
    runFrames(200ms);
    const double caught = table.contentPosition();
    // The finger itself moved only 200; the rest is the glide.
    EXPECT_LT(caught, -400);

    click({100, 100});
    runFrames(500ms);
    EXPECT_EQ(table.contentPosition(), caught);
    EXPECT_THAT(m_selected, IsEmpty());
}

TEST_F(TableViewTest, ComesToRestAtItsEndsWithOrWithoutBounce) {
    for (const bool isBounceEnabled : {true, false}) {
        TableView& table = makeTable(10, isBounceEnabled);
        drag({100, 20}, {100, 220}, 100ms);
        // Read before the finger lifts: only a table with bounce lets itself be pulled past its
        // top.
        EXPECT_EQ(table.contentPosition() > 0, isBounceEnabled);
        lift({100, 220});
        runFrames(1500ms);
        EXPECT_EQ(table.contentPosition(), 0);

        fling({100, 280}, {100, 130}, 50ms);
        runFrames(2000ms);
        // Ten rows are 500 high and 300 of them show, so the end lies at -200.
        EXPECT_EQ(table.contentPosition(), -200);
        // Otherwise this table would stay on the stage beside the one of the next pass.
        table.removeSelf();
    }
}

TEST_F(TableViewTest, ALockedTableIsScrolledOnlyByTheProgram) {
    TableView& table = makeTable(20);
    runtime().feedWheel({100, 100}, {0, -60});
    EXPECT_EQ(table.contentPosition(), -60);

    table.setIsLocked(true);
    runtime().feedWheel({100, 100}, {0, -60});
    fling({100, 280}, {100, 80}, 100ms);
    EXPECT_EQ(table.contentPosition(), -60);

    bool isDone = false;
    // 80 lies past the top limit of 0. The click halfway does not stop the scroll, and no bounce
    // pulls the table back afterwards.
    table.scrollTo(80, {.time = 200ms, .ignoreLimits = true, .onComplete = [&] { isDone = true; }});
    runFrames(100ms);
    click({100, 200});
    runFrames(1000ms);
    EXPECT_TRUE(isDone);
    EXPECT_EQ(table.contentPosition(), 80);
}

TEST_F(TableViewTest, AHeaderStaysPinnedUntilTheNextPushesItOut) {
    TableView& table = makeTable(0);
    for (int i = 0; i < 30; ++i)
        table.insertRow({.rowHeight = 50, .isCategory = i % 10 == 0});

    table.scrollTo(-220);
    EXPECT_EQ(table.getRowAtIndex(0)->contentBounds().top, 0);
    // At -220 the pinned header covers the row that would lie here, and a header reports no
    // phases.
    click({100, 10});
    EXPECT_THAT(m_phases, IsEmpty());

    table.scrollTo(-480);
    // Header 10 has its top at 500 - 480 = 20, so it pushes header 0, 50 high, up to -30.
    EXPECT_EQ(table.getRowAtIndex(0)->contentBounds().top, -30);
    table.scrollTo(-600);
    EXPECT_EQ(table.getRowAtIndex(0), nullptr);
    EXPECT_EQ(table.getRowAtIndex(10)->contentBounds().top, 0);
}

TEST_F(TableViewTest, DeletingARowClosesTheGap) {
    TableView& table = makeTable(8);
    // Eight rows are 400 high, so the table stops at -100 and shows rows 2 to 7.
    table.scrollToIndex(7);
    const Handle<TableRow> deleted = table.getRowAtIndex(4);
    TableRow* const next = table.getRowAtIndex(5);

    table.deleteRows({4});
    // The indexes move up at once, while the deleted row lives on until the gap has closed.
    EXPECT_EQ(table.getRowAtIndex(4), next);
    EXPECT_TRUE(deleted);
    runFrames(600ms);
    EXPECT_FALSE(deleted);
    // Seven rows are 350 high, so the end moves from -100 to -50, and the row that is now at 4 has
    // its top at 200 - 50 = 150.
    EXPECT_EQ(table.contentPosition(), -50);
    EXPECT_EQ(next->contentBounds().top, 150);
    EXPECT_EQ(table.drawnRows().size(), 6U);
}

TEST_F(TableViewTest, ARowMayRemoveItsTableWhenSelected) {
    // A handle turns false when its table is destroyed, so it can be tested after the callback has
    // removed the table and the very row that called it.
    const Handle<TableView> table = makeTable(0);
    table->insertRow({.onSelect = [&](TableRow&) {
        table->deleteAllRows();
        table->removeSelf();
    }});
    click({100, 20});
    EXPECT_FALSE(table);
}

TEST_F(TableViewTest, AScrollViewReachesAsFarAsItsContent) {
    auto& view = stage().add<ScrollView>(
        {.width = 400, .height = 50, .direction = ScrollDirection::Horizontal, .endPadding = 10});
    auto& strip = view.content().add<Rectangle>({.width = 900, .height = 50, .anchorX = 0});
    fling({380, 20}, {20, 20}, 100ms);
    runFrames(2000ms);
    // The padding of 10 stays free at the end: 400 - 10 = 390.
    EXPECT_EQ(strip.contentBounds().right, 390);
}

} // namespace
} // namespace virelle::test
