/*
 * Drives the introduction's slides with fingers and checks which page ends up on screen. open()
 * starts the app and puts the slides on its stage; the gestures then press, move and release as a
 * player would, and wait for the slides to settle. A page turns either by the distance of a drag
 * or by the speed of its last move, and the tests take the two apart.
 */
#include "engine/Runtime.h"
#include "screens/Services.h"
#include "screens/shell/intro/IntroPages.h"
#include "screens/shell/intro/SlideWidget.h"
#include "support/ScreenTest.h"
#include "ui/Ui.h"

namespace virelle::test {
namespace {

// In page order, as shownPage() turns an index here into a page number.
constexpr const char* titles[] = {"Your own MIDI files", "Share your music", "The hottest songs",
                                  "Play with friends"};

class IntroSlidesTest : public ScreenTest {
protected:
    void open(ScreenInfo screen = ScreenInfo::phone()) {
        start({.screen = screen});
        pages.emplace(services().ui);
        slides = stage().add<SlideWidget>(services().ui, *pages);
        slides->init();
        slides->onAction.connect(*slides, [this] { ++actions; });
        wait(settleTime);
    }

    /// The page whose title stands in the middle of the screen's right half.
    int shownPage() const {
        const double width = look().size.width;
        // Neighbouring pages may hold their titles too, so the place decides and not mere
        // presence. Pages count from 1; 0 means that no title stands there.
        for (int page = 0; page < SlideWidget::pageCount; ++page) {
            if (!sees(titles[page]))
                continue;
            const double x = boxOf(titles[page]).center().x;
            if (x > width / 2 && x < width)
                return page + 1;
        }
        return 0;
    }

    /// A finger that drags that far, slowly enough to be no fling, rests and lifts.
    void slowDrag(double distance) {
        const double middle = look().size.height / 2;
        const Point from{look().size.width / 2, middle};
        press(from);
        // Two seconds keep the speed low, so the distance alone decides whether the page turns.
        moveTo({from.x + distance, middle}, 2s);
        wait(100ms);
        release();
        wait(settleTime);
    }

    void swipeLeft() {
        // 200 px in 50 ms is 4 px/ms, a clear fling.
        drag({900, 360}, {700, 360}, 50ms);
        wait(settleTime);
    }

    // Declared before the handle because the widget is built on these pages and they must outlive
    // it.
    std::optional<IntroPages> pages;
    Handle<SlideWidget> slides;
    int actions = 0;
};

TEST_F(IntroSlidesTest, SwipesThroughFourPagesAndShowsTheButtonsOnTheLast) {
    open();
    EXPECT_EQ(shownPage(), 1);
    EXPECT_TRUE(sees("What's new?"));
    EXPECT_EQ(look().all("page_indicator.png").size(), 4);
    EXPECT_FALSE(sees("Show me"));

    // A fling to the right on the first page only snaps back.
    drag({700, 360}, {900, 360}, 50ms);
    wait(settleTime);
    EXPECT_EQ(shownPage(), 1);

    for (int page = 2; page <= 4; ++page) {
        swipeLeft();
        EXPECT_EQ(shownPage(), page);
        EXPECT_EQ(slides->pageIndex(), page);
    }
    EXPECT_TRUE(sees("Show me"));
    EXPECT_TRUE(sees("search_close.png"));
    // The last page swaps the page dots for its buttons; going back to page 3 swaps them again.
    EXPECT_FALSE(sees("page_indicator.png"));

    // Nothing lies beyond the last page.
    swipeLeft();
    EXPECT_EQ(shownPage(), 4);

    drag({700, 360}, {900, 360}, 50ms);
    wait(settleTime);
    EXPECT_EQ(shownPage(), 3);
    EXPECT_FALSE(sees("Show me"));
    EXPECT_EQ(look().all("page_indicator.png").size(), 4);
}

TEST_F(IntroSlidesTest, ASlowDragTurnsThePageOnlyBeyondAQuarterOfTheWidth) {
    open();
    const double quarter = look().size.width / 4;
    // Ten pixels short of a quarter springs back, ten beyond turns the page, and the same holds
    // towards the right.
    slowDrag(-(quarter - 10));
    EXPECT_EQ(shownPage(), 1);
    slowDrag(-(quarter + 10));
    EXPECT_EQ(shownPage(), 2);
    slowDrag(quarter + 10);
    EXPECT_EQ(shownPage(), 1);
}

TEST_F(IntroSlidesTest, TheLastMoveAloneDecidesAFling) {
    open();
    // Slow, then quick: a fling, however short the way.
    press({700, 360});
    moveTo({680, 360}, 1s);
    // The finger has gone 30 px in all, far less than a quarter of the width, so the turn can come
    // only from the speed of this last step.
    moveTo({670, 360}, 0ms);
    release();
    wait(settleTime);
    EXPECT_EQ(shownPage(), 2);

    // Quick, then a rest: still a fling, for the speed is that of the last move.
    press({700, 360});
    // 10 px in 16 ms is about 0.6 px/ms, too slow to fling, and the way is too short to turn the
    // page by distance.
    moveTo({690, 360}, 16ms);
    wait(500ms);
    release();
    wait(settleTime);
    EXPECT_EQ(shownPage(), 2) << "0.6 px/ms is no fling";
    press({700, 360});
    // 50 px in 16 ms is about 3 px/ms. The rest before the lift sends no further move, so this
    // speed still counts.
    moveTo({650, 360}, 16ms);
    wait(500ms);
    release();
    wait(settleTime);
    EXPECT_EQ(shownPage(), 3);
}

TEST_F(IntroSlidesTest, TheShowButtonReportsAndTheCloseButtonDoesNot) {
    for (const char* button : {"Show me", "search_close.png"}) {
        open(ScreenInfo::tablet());
        for (int page = 2; page <= 4; ++page)
            swipeLeft();
        tap(button);
        EXPECT_FALSE(sees("Play with friends")) << button;
        // Either button removes the widget, which empties the handle; only Show me also reports
        // the action.
        EXPECT_FALSE(slides) << button;
        EXPECT_EQ(actions, std::string(button) == "Show me" ? 1 : 0);
        // Ends this app so that the next round can open a fresh one. The count belongs to the
        // fixture and must be reset by hand.
        quit();
        actions = 0;
    }
}

} // namespace
} // namespace virelle::test
