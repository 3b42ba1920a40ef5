/*
 * Drives two scrolling lists with scripted touches and simulated frames, then reads back their
 * scroll offset, speed, row positions and signals. The fixtures place a view 500 high with its top
 * at y = 100, so a touch at y = 150 meets the middle of the first plain row. Button rows and the
 * refresh signal write into the shared `events` log. Tests that loop over cases remove each list
 * before building the next, so that later touches meet the new one alone.
 */
#include "ui/list/ListView.h"

#include "ui/WidgetFixture.h"
#include "ui/button/ActionButton.h"
#include "ui/list/ListViewBackup.h"
#include "ui/sprite/Sprite.h"

#include <cmath>

namespace virelle::test {
namespace {

constexpr double rowHeight = 100;

class ListViewTest : public WidgetFixture {
protected:
    ListView& makeList(int rows, ListView::Options options = {.viewableHeight = 500}) {
        auto& list = stage().add<ListView>(options);
        list.setPosition({640, 100});
        for (int row = 0; row < rows; ++row)
            addButtonRow(list, row);
        return list;
    }

    DisplayObject& addButtonRow(ScrollList& list, int row) {
        auto& added = list.addItem(Visual::of<ActionButton>(
            {.normal = box(600, rowHeight), .active = box(600, rowHeight)}));
        // The cast to a reference throws if the item is of another type. The row number is
        // captured by value, since the handler outlives the loop variable.
        dynamic_cast<ActionButton&>(added).performAction.connect(
            *this, [this, row](Point) { events.push_back("row " + std::to_string(row)); });
        return added;
    }

    /// Drags the rows from their first row's middle and holds them there.
    static void pull(double dy) {
        finger(TouchPhase::Began, {640, 150});
        finger(TouchPhase::Moved, {640, 150 + dy / 2});
        finger(TouchPhase::Moved, {640, 150 + dy});
    }
    static void letGo(double dy) { finger(TouchPhase::Ended, {640, 150 + dy}); }
};

// With 20 rows a pull of 60 past the top holds at 60 / 2 = 30. Three rows are 300 high in a view
// of 500, so nothing can scroll and a pull of -200 holds at -100. With noDeltaScroll the offset
// stays 0.
TEST_F(ListViewTest, PastAnEndTheRowsFollowAtHalfTheDistanceAndSnapBack) {
    const struct {
        int rows;
        double dy;
        bool noDeltaScroll;
        double held;
    } cases[] = {
        {20, 60, false, 30}, {20, 60, true, 0}, {3, -200, false, -100}, {3, -200, true, 0}};
    for (const auto& entry : cases) {
        ListView& list =
            makeList(entry.rows, {.viewableHeight = 500, .noDeltaScroll = entry.noDeltaScroll});
        pull(entry.dy);
        EXPECT_DOUBLE_EQ(list.getScroll(), entry.held) << &entry - cases;
        letGo(entry.dy);
        runFrames(210ms);
        EXPECT_DOUBLE_EQ(list.getScroll(), 0) << &entry - cases;
        list.removeSelf();
    }
}

TEST_F(ListViewTest, ARowKeepsItsPressUntilTheFingerPassesTheTolerance) {
    const double tolerance = 10 * device().deviceScale;
    for (const double travel : {tolerance, tolerance + 1}) {
        events.clear();
        ListView& list = makeList(20);
        finger(TouchPhase::Began, {640, 250});
        finger(TouchPhase::Moved, {640, 250 - travel});
        finger(TouchPhase::Ended, {640, 250 - travel});
        // The rows follow the whole travel in both rounds: the tolerance decides about the press
        // alone, and a travel equal to it still presses.
        EXPECT_DOUBLE_EQ(list.getScroll(), -travel);
        EXPECT_EQ(events.size(), travel > tolerance ? 0U : 1U) << travel;
        list.cleanUp();
        list.removeSelf();
    }
}

TEST_F(ListViewTest, AFrameInTheSameMillisecondGivesAFiniteSpeed) {
    // The last step covers 480 - 480 = 0 or 400 - 480 = -80 units in no time, where a plain
    // division would give NaN or minus infinity. Expected are 0 and a finite -7 times the device
    // scale.
    const struct {
        double lastMove;
        double speed;
    } cases[] = {{480, 0}, {400, -7 * device().deviceScale}};
    for (const auto& entry : cases) {
        ListView& list = makeList(40);
        list.setScroll(-200);
        finger(TouchPhase::Began, {640, 500});
        finger(TouchPhase::Moved, {640, 480});
        // The driver's frames can follow each other without time passing.
        finger(TouchPhase::Moved, {640, entry.lastMove});
        runtime().frame();
        EXPECT_DOUBLE_EQ(list.vy(), entry.speed) << entry.lastMove;
        finger(TouchPhase::Ended, {640, entry.lastMove});
        runFrames(2s);
        EXPECT_TRUE(std::isfinite(list.getScroll())) << entry.lastMove;
        list.cleanUp();
        list.removeSelf();
    }
}

TEST_F(ListViewTest, ARemovalClosesItsGapAndTheEnderStaysLast) {
    auto& list = stage().add<ListView>({.viewableHeight = 500, .gap = 10, .ender = box(600, 40)});
    std::vector<DisplayObject*> rows;
    for (int row = 0; row < 3; ++row)
        rows.push_back(&addButtonRow(list, row));
    const VerticalItemBar& bar = list.rows();
    EXPECT_EQ(bar.itemCount(), 4U);
    EXPECT_EQ(bar.getLastItem()->boundsInParent().height(), 40);
    // With the gap of 10 the rows start at 0, 110 and 220. Without the first, the second moves to
    // 0; without the third, the ender follows at 100 + 10 = 110.
    const double secondTop = rows[1]->boundsInParent().top;
    list.removeItem(*rows[0]);
    EXPECT_DOUBLE_EQ(rows[1]->boundsInParent().top, 0);
    list.removeItem(*rows[2]);
    EXPECT_DOUBLE_EQ(bar.getLastItem()->boundsInParent().top, rowHeight + 10);
    EXPECT_GT(secondTop, 0);
}

class ListViewBackupTest : public WidgetFixture {
protected:
    ListViewBackupTest() {
        loadAtlases();
        list = &stage().add<ListViewBackup>(ListViewBackup::Options{
            .list = {.viewableHeight = 500}, .header = box(600, 50), .createTextLoad = true});
        list->setPosition({640, 100});
        list->releaseUpdate.connect(*this, [this] { events.push_back("update"); });
        for (int row = 0; row < 20; ++row)
            list->addItem(box(600, rowHeight));
    }

    static std::vector<std::string> shownTexts() {
        std::vector<std::string> shown;
        for (const std::string& name : drawnImages()) {
            if (name.ends_with("cap_nhat.png") && !name.starts_with("mui_ten"))
                shown.push_back(name);
        }
        return shown;
    }

    // The follower lags behind the finger, so it gets 300 ms before a second move at the same
    // point makes the list look at the pull again. The finger stays down; the caller releases it.
    void pullBy(double travel) {
        finger(TouchPhase::Began, {640, 200});
        finger(TouchPhase::Moved, {640, 200 + travel});
        runFrames(300ms);
        finger(TouchPhase::Moved, {640, 200 + travel});
    }

    ListViewBackup* list = nullptr;
};

TEST_F(ListViewBackupTest, APullFarEnoughAsksForARefreshOnce) {
    EXPECT_EQ(list->rows().getFirstItem()->contentBounds().top, 150);
    const double far = 360 * device().deviceScale;
    pullBy(far);
    EXPECT_THAT(shownTexts(), ElementsAre("tha_de_cap_nhat.png"));
    finger(TouchPhase::Ended, {640, 200 + far});
    runFrames(300ms);
    EXPECT_THAT(events, ElementsAre("update"));
    EXPECT_TRUE(list->isLoading);

    // isLoading is still set, so an equal pull shows another text and its release adds no update.
    // The log is not cleared in between, so a single entry proves it.
    pullBy(far);
    EXPECT_THAT(shownTexts(), ElementsAre("dang_cap_nhat.png"));
    finger(TouchPhase::Ended, {640, 200 + far});
    runFrames(300ms);
    EXPECT_THAT(events, ElementsAre("update"));

    list->isLoading = false;
    pullBy(100 * device().deviceScale);
    EXPECT_THAT(shownTexts(), ElementsAre("keo_de_cap_nhat.png"));
}

TEST_F(ListViewBackupTest, AReleaseGlidesOnByTheFollowersLag) {
    finger(TouchPhase::Began, {640, 600});
    finger(TouchPhase::Moved, {640, 550});
    runFrames(200ms);
    // The follower is still where the finger was.
    finger(TouchPhase::Moved, {640, 300});
    finger(TouchPhase::Ended, {640, 300});
    // The finger went from 600 to 300, so the rows stand at -300 at once. The follower was left at
    // 550, 250 behind, and the release carries the rows on by that much to -550.
    EXPECT_DOUBLE_EQ(list->getScroll(), -300);
    runFrames(600ms);
    EXPECT_DOUBLE_EQ(list->getScroll(), -550);
}

} // namespace
} // namespace virelle::test
