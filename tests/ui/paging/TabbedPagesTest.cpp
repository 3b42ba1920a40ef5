/*
 * Tests tabs and the pages that belong to them, and then a vertical category column. A tap on a
 * tab goes from the bar's `selected` signal to a sliding page change, while a swipe on the pages
 * moves the bar's indicator in turn. `expectAtRestOn` waits for the slide to end and checks that
 * bar, indicator and page agree. The list rows are filled through a callback, so tests can change
 * the row count and refresh.
 */
#include "support/Frames.h"
#include "support/Gestures.h"
#include "support/TestUi.h"
#include "ui/button/FlatButton.h"
#include "ui/paging/AndroidTabAndListView.h"
#include "ui/paging/TabBar.h"
#include "ui/paging/VerticalCategory.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Four tabs 200 wide in a bar of 700, the last of them an action; pages 1000 wide from y = 100.
class TabbedPagesTest : public testing::Test, protected TestUi {
protected:
    TabbedPagesTest() {
        // Page 0 is set before the signals are connected, so m_settledOn starts empty and the
        // first page a test expects there must really have been signalled.
        m_pages.setSelected(0);
        m_bar.selected.connect(m_pages, [this](const TabBar::Selection& tab) {
            m_chosenTabs.push_back(tab.index);
            m_pages.setSelected(tab.index, Slide{});
        });
        m_pages.onTabSelected.connect(m_pages, [this](std::size_t page) { m_settledOn = page; });
    }

    void fill(TableView& list) {
        for (int i = 0; i < m_rowCount; ++i)
            list.insertRow({.rowHeight = 100});
    }

    void expectAtRestOn(std::size_t page) {
        runFrames(400ms);
        EXPECT_EQ(m_settledOn, page);
        EXPECT_EQ(m_bar.selectedIndex(), page);
        // Tabs are 200 wide, so their middles lie at 100, 300, 500 and so on.
        EXPECT_EQ(m_bar.indicator().x, 100 + 200 * page);
        EXPECT_EQ(m_pages.getListView(page)->contentBounds().left, 0);
    }

    // Members are initialized in this order, and the later ones need the earlier: the bar refers
    // to the arrows, the pages to the bar, and the rows are filled by m_rowCount.
    int m_rowCount = 20;
    int m_actions = 0;
    std::vector<std::size_t> m_chosenTabs;
    std::optional<std::size_t> m_settledOn;
    Rectangle& m_leftArrow = stage().add<Rectangle>({.width = 10, .height = 10});
    Rectangle& m_rightArrow = stage().add<Rectangle>({.width = 10, .height = 10});
    TabBar& m_bar = stage().add<TabBar>({
        .width = 700,
        .height = 100,
        .buttons = {{.label = "A"},
                    {.label = "B"},
                    {.label = "C"},
                    {.label = "D", .onTouch = [this] { ++m_actions; }, .preventIndicator = true}},
        .buttonWidth = 200,
        .leftIndicator = m_leftArrow,
        .rightIndicator = m_rightArrow,
    });
    AndroidTabAndListView& m_pages = stage().add<AndroidTabAndListView>(
        m_bar, {.listViewData = {.top = 100, .width = 1000, .height = 600},
                .addRowItems = [this](TableView& list, std::size_t) { fill(list); }});
};

TEST_F(TabbedPagesTest, ATapOnATabSlidesToItsPageAndMakesTheNeighbours) {
    EXPECT_EQ(m_pages.getListView(2), nullptr);
    click({530, 50});
    // The second tap on the same tab must not be reported as another choice.
    click({530, 50});
    expectAtRestOn(2);
    EXPECT_THAT(m_chosenTabs, ElementsAre(2));
    EXPECT_EQ(m_pages.getListView(3), nullptr);
}

TEST_F(TabbedPagesTest, ASwipeTurnsThePageWhenFarOrFastEnough) {
    // Half a page of 1000 moves the indicator half a tab, from 100 to 200. Exactly half is not
    // enough to turn the page; the 510 units of the next drag are. A fast swipe of 300 turns it
    // too, but not beyond the first page.
    drag({900, 300}, {400, 300}, 1000ms);
    EXPECT_NEAR(m_bar.indicator().x, 200, 1e-6);
    lift({400, 300});
    expectAtRestOn(0);

    dragAndRest({900, 300}, {390, 300});
    expectAtRestOn(1);
    fling({300, 300}, {600, 300}, 96ms);
    expectAtRestOn(0);
    fling({300, 300}, {600, 300}, 96ms);
    expectAtRestOn(0);
}

TEST_F(TabbedPagesTest, ASwipeTowardsAnActionTabRunsItAndComesBack) {
    m_bar.setSelected(2);
    runFrames(400ms);
    dragAndRest({900, 300}, {100, 300});
    expectAtRestOn(2);
    EXPECT_EQ(m_actions, 1);
}

TEST_F(TabbedPagesTest, ATouchEitherPagesOrScrollsAndPressesNothingOnTheWay) {
    TableView& page = *m_pages.getListView(0);
    auto& button = page.getRowAtIndex(4)->add<FlatButton>({.width = 200, .x = 800, .y = 50});
    int presses = 0;
    button.performAction.connect(button, [&] { ++presses; });

    // Rows start at y = 100, so row 4 has its middle at 550 and both drags begin on the button.
    // The first goes 400 sideways and 300 up, so it pages, falls short of half and comes back. The
    // second goes 300 sideways and 400 up, so it scrolls.
    dragAndRest({800, 550}, {400, 250});
    expectAtRestOn(0);
    EXPECT_EQ(page.contentPosition(), 0);
    dragAndRest({800, 550}, {500, 150});
    EXPECT_LT(page.contentPosition(), -350);
    EXPECT_EQ(presses, 0);

    // The rows have scrolled, so the button's place is read again.
    click(button.contentBounds().center());
    EXPECT_EQ(presses, 1);
}

TEST_F(TabbedPagesTest, ARefreshKeepsTheScrollPositionAsFarAsTheRowsReach) {
    TableView& page = *m_pages.getListView(0);
    page.scrollTo(-900);
    m_pages.refreshItems(0);
    EXPECT_EQ(page.contentPosition(), -900);
    // Eight rows are 800 high in a list of 600, so the furthest position is -200 and the old -900
    // is cut to it.
    m_rowCount = 8;
    m_pages.refreshItems(0);
    EXPECT_EQ(page.contentPosition(), -200);
}

TEST_F(TabbedPagesTest, TheArrowsPointToTabsOutOfSight) {
    EXPECT_FALSE(m_leftArrow.isVisible);
    EXPECT_TRUE(m_rightArrow.isVisible);
    // Four tabs take 800 in a bar of 700, so the drag stops after 100 units at the right end.
    dragAndRest({600, 50}, {100, 50});
    EXPECT_TRUE(m_leftArrow.isVisible);
    EXPECT_FALSE(m_rightArrow.isVisible);
    EXPECT_THAT(m_chosenTabs, IsEmpty());

    m_bar.showHiddenTab();
    runFrames(300ms);
    EXPECT_FALSE(m_leftArrow.isVisible);
}

TEST(VerticalCategoryTest, AClickSelectsOnceOrRunsTheRowsOwnActionOnce) {
    TestUi app;
    app.loadAtlases();
    auto& column = stage().add<VerticalCategory>({.width = 400, .height = 400, .rowHeight = 100});
    std::vector<std::size_t> chosen;
    int actions = 0;
    column.selected.connect(column, [&](std::size_t index) { chosen.push_back(index); });
    column.addItems({{.icon = "btn_back.png", .name = "Action", .onTouch = [&] { ++actions; }},
                     {.icon = "btn_back.png", .name = "Songs"}});
    // Row 1 is selected by the first click and the second changes nothing. Row 0 has its own
    // action, so it runs that and leaves the selection alone. Deleting row 0 moves the selected
    // row from index 1 to 0.
    click({100, 150});
    click({100, 150});
    click({100, 50});
    EXPECT_THAT(chosen, ElementsAre(1));
    EXPECT_EQ(actions, 1);

    column.deleteRows({0});
    EXPECT_EQ(column.selectedIndex(), 0U);
}

} // namespace
} // namespace virelle::test
