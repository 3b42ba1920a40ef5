/*
 * Checks a list that makes its rows on demand from data records, under scripted touches on a
 * screen 720 high. The fixture adds records whose onRender builds a row and counts it, then calls
 * initRender and runs some frames before a test touches anything. The rows log the touches handed
 * to them into the fixture's `events`, while positions are read from the rendered rows. That
 * separates what the list does itself (scroll, shift, snap back, reuse) from what it passes on.
 */
#include "ui/list/NewList.h"

#include "ui/WidgetFixture.h"

namespace virelle::test {
namespace {

constexpr double rowHeight = 100;

/// A row that notes every touch that the list hands it.
class NotingRow : public Widget {
public:
    NotingRow(std::vector<std::string>& heard, bool endsOnHold)
        : m_heard(heard), m_endsOnHold(endsOnHold) {
        add<Rectangle>({.width = 600, .height = rowHeight});
    }

    bool onPress(const TouchEvent& event) override { return note("press", event); }
    bool onDrag(const TouchEvent& event) override { return note("drag", event); }
    bool onRelease(const TouchEvent& event) override {
        return note(event.skipPerfrom ? "release without acting" : "release", event);
    }
    std::optional<bool> onHold(const TouchEvent& event) override {
        note("hold", event);
        return m_endsOnHold;
    }

private:
    // Repeats of the same kind collapse into one entry, so a log reads "press", "drag", "release"
    // however many moves a drag had. The false result leaves the touch unclaimed by the row.
    bool note(const std::string& what, const TouchEvent& event) {
        EXPECT_TRUE(event.skipFocus);
        if (m_heard.empty() || m_heard.back() != what)
            m_heard.push_back(what);
        return false;
    }

    // Borrowed from the fixture and shared by the rows of its lists, so a test that builds several
    // lists clears it between rounds.
    std::vector<std::string>& m_heard;
    bool m_endsOnHold;
};

class NewListTest : public WidgetFixture {
protected:
    NewList& makeList(std::size_t rows, NewList::Options options = {}) {
        auto& list = stage().add<NewList>(options);
        list.x = middle.x;
        for (std::size_t index = 0; index < rows; ++index) {
            // This runs when the list needs a row, not when the record is added. endsOnHold is
            // read at that moment, so a test has to set it before makeList renders the first rows.
            list.addItem(std::make_shared<ListDataItem>(ListDataItem{.onRender = [this] {
                ++made;
                return std::make_unique<NotingRow>(events, endsOnHold);
            }}));
        }
        list.initRender();
        runFrames(100ms);
        return list;
    }

    /// A move each frame, so that the list measures the speed of the last one.
    static void swipe(Point from, Point to) {
        constexpr int steps = 6;
        finger(TouchPhase::Began, from);
        // Swiping 600 units makes six moves of 100, one every 10 ms. The factor 1.0 keeps the
        // division out of integers, where each step but the last would give 0. No frame runs
        // between the last move and the release, so the finger lifts at full speed.
        for (int step = 1; step <= steps; ++step) {
            runFrames(10ms);
            finger(TouchPhase::Moved, from + (to - from) * (1.0 * step / steps));
        }
        finger(TouchPhase::Ended, to);
    }

    // The first rendered row need not belong to the first record: after a long scroll it can be a
    // later one.
    static double top(const NewList& list) {
        return list.listItems().getFirstItem()->contentBounds().top;
    }

    int made = 0;
    bool endsOnHold = false;
};

TEST_F(NewListTest, MakesRowsOnlyInsideTheRenderWindowAndReusesThem) {
    NewList& list = makeList(10'000);
    // The window reaches 2.5 screens of 720 down: the 19th row is the first past it.
    EXPECT_EQ(made, 19);
    EXPECT_EQ(list.listItems().itemCount(), 19U);

    for (int stroke = 0; stroke < 5; ++stroke)
        swipe({640, 700}, {640, 100});
    runFrames(1s);
    const std::size_t rendered = list.listItems().itemCount();
    EXPECT_LT(rendered, 60U);
    // Counts the rows in the list and those set aside in tempGroup. As long as the sum equals the
    // number made, no row has been lost. It is worked out anew on each call.
    const auto kept = [&] {
        return static_cast<int>(list.listItems().itemCount() + list.tempGroup().numChildren());
    };
    EXPECT_EQ(made, kept());

    // On the way back every row is one that was made before.
    const int madeBefore = made;
    list.scrollToTop();
    EXPECT_EQ(top(list), 0);
    EXPECT_EQ(made, madeBefore);
    EXPECT_EQ(made, kept());
}

TEST_F(NewListTest, EachTouchMeasuresItsOwnSpeedFromNought) {
    NewList& list = makeList(500);
    swipe({640, 700}, {640, 100});
    runFrames(20ms);
    // If the swipe left no speed behind, the zero expected below would prove nothing, so the test
    // stops here.
    ASSERT_LT(list.velocity(), -1);
    // A short drag that lifts before the next frame has no speed of its own.
    finger(TouchPhase::Began, middle);
    finger(TouchPhase::Moved, {middle.x, middle.y - 1});
    finger(TouchPhase::Ended, {middle.x, middle.y - 1});
    EXPECT_EQ(list.velocity(), 0);
    const double rest = top(list);
    runFrames(500ms);
    EXPECT_EQ(top(list), rest);
}

TEST_F(NewListTest, PullingPastTheTopStretchesAndSnapsBack) {
    NewList& list = makeList(50);
    std::vector<NewList::RevertDirection> reverts;
    list.onRevert.connect(*this, [&](NewList::RevertDirection way) { reverts.push_back(way); });
    finger(TouchPhase::Began, {640, 100});
    for (int step = 1; step <= 10; ++step)
        finger(TouchPhase::Moved, {640, 100 + 10.0 * step});
    // The first step reaches the edge, the other nine stretch.
    EXPECT_DOUBLE_EQ(top(list), 10 + 9 * 4);
    finger(TouchPhase::Ended, {640, 200});
    runFrames(400ms);
    EXPECT_DOUBLE_EQ(top(list), 0);
    EXPECT_THAT(reverts, ElementsAre(NewList::RevertDirection::Up));
}

TEST_F(NewListTest, TheFirstMoveDecidesBetweenScrollingAndShifting) {
    // Sideways travel must exceed the vertical to shift: 12 against 12 scrolls, 13 against 12
    // shifts, unless disableShift is set. The second move is mostly vertical and yet changes
    // nothing about that choice, so a shift reports both moves and leaves the rows where they
    // were.
    const struct {
        Point firstMove;
        bool isShift;
        bool disableShift = false;
    } cases[] = {{{12, 12}, false}, {{13, 12}, true}, {{13, 12}, false, true}};
    for (const auto& entry : cases) {
        NewList& list = makeList(50, {.disableShift = entry.disableShift});
        std::vector<double> shifts;
        list.listShift.connect(*this, [&](double delta) { shifts.push_back(delta); });
        const double rest = top(list);
        const Point press{640, 400};
        finger(TouchPhase::Began, press);
        finger(TouchPhase::Moved, press + entry.firstMove);
        finger(TouchPhase::Moved, press + Point{20, -200});
        EXPECT_EQ(top(list) != rest, !entry.isShift) << &entry - cases;
        EXPECT_EQ(shifts.size(), entry.isShift ? 2U : 0U) << &entry - cases;
        finger(TouchPhase::Ended, press + Point{20, -200});
        list.removeSelf();
    }
}

TEST_F(NewListTest, ARowActsOnlyWhenTheFingerStayedWithinTenUnits) {
    // The limit itself is already too far: 9 units still act, 10 do not. The travel is sideways,
    // so disableShift keeps it from turning into a shift.
    for (const double travel : {9.0, 10.0}) {
        events.clear();
        NewList& list = makeList(20, {.disableShift = true});
        finger(TouchPhase::Began, {640, 50});
        finger(TouchPhase::Moved, {640 + travel, 50});
        finger(TouchPhase::Ended, {640 + travel, 50});
        EXPECT_EQ(events.back(), travel < 10 ? "release" : "release without acting");
        list.removeSelf();
    }
}

TEST_F(NewListTest, AHoldThatIsTakenEndsTheTouchAtThePressPoint) {
    endsOnHold = true;
    makeList(20);
    finger(TouchPhase::Began, {640, 50});
    runFrames(200ms);
    // The release reaches the row while the finger is still down, and it is one that acts. The
    // later move and lift then add nothing to the log.
    EXPECT_THAT(events, ElementsAre("press", "hold", "release"));
    finger(TouchPhase::Moved, {640, 300});
    finger(TouchPhase::Ended, {640, 300});
    EXPECT_THAT(events, ElementsAre("press", "hold", "release"));
}

TEST_F(NewListTest, EditsKeepRecordsAndRowsInStep) {
    NewList& list = makeList(100);
    const auto& rows = list.listItems();
    // The second argument is an offset, not a target index, so the first row can't go up by one
    // and the call returns false.
    EXPECT_FALSE(list.changeItemIndex(*rows.getFirstItem(), -1));
    const DisplayObject& second = *rows.getAtIndex(1);
    EXPECT_TRUE(list.changeItemIndex(second, -1));
    EXPECT_EQ(rows.getFirstItem(), &second);
    EXPECT_EQ(list.getDataIndex(*list.datas()[0]), 0U);

    // A record far below has no row yet: nothing happens.
    list.removeItemAtIndex(90);
    EXPECT_EQ(list.datas().size(), 100U);
    // This row is held by reference across the removal above it, so the same object is measured
    // twice: it goes up by the 100 units of the removed row.
    const DisplayObject& third = *rows.getAtIndex(2);
    const double thirdTop = third.contentBounds().top;
    list.removeItemAtIndex(1);
    EXPECT_EQ(list.datas().size(), 99U);
    EXPECT_DOUBLE_EQ(third.contentBounds().top, thirdTop - rowHeight);
}

// Three rows take 300 of the 720 units. Aligned to the top they start at 0, aligned to the bottom
// they end at 720, so the edge that must come back is the first row's top or the last row's
// bottom. With top alignment the press at y = 600 lies below the rows, yet the same holds.
TEST_F(NewListTest, AShortListSnapsBackToItsEdge) {
    for (const auto alignment : {NewList::Alignment::Top, NewList::Alignment::Bottom}) {
        NewList& list = makeList(3, {.alignDirection = alignment});
        const auto edge = [&] {
            return alignment == NewList::Alignment::Top
                       ? top(list)
                       : list.listItems().getLastItem()->contentBounds().bottom;
        };
        const double rest = edge();
        EXPECT_DOUBLE_EQ(rest, alignment == NewList::Alignment::Top ? 0 : 720);
        swipe({640, 600}, {640, 300});
        runFrames(500ms);
        EXPECT_DOUBLE_EQ(edge(), rest);
        list.removeSelf();
    }
}

} // namespace
} // namespace virelle::test
