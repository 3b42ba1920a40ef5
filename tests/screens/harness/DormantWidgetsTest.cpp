/*
 * Tries three widgets on the bare screen of a test app: a sliding strip, a queue of toasts and a
 * text field. Each test adds its widget to the view, acts as a finger or keyboard would, and reads
 * the widget or the visible texts after some time has passed. All distances are scaled by dp, so
 * the same numbers hold for the phone and the tablet that the suite is run on.
 */
#include "core/Device.h"
#include "engine/display/Rectangle.h"
#include "engine/input/Keyboard.h"
#include "support/ScreenTest.h"
#include "ui/dialog/Toast.h"
#include "ui/icon/SimpleSongCover.h"
#include "ui/layout/Align.h"
#include "ui/paging/SlideView.h"
#include "ui/text/TextField.h"

namespace virelle::test {

namespace {

class DormantWidgetsTest : public ScreenTest, public testing::WithParamInterface<ScreenInfo> {
protected:
    void SetUp() override {
        // The app must be started before a test body runs, since dp, the view and the screen
        // bounds are used from its first lines.
        start({.screen = GetParam()});
        wait(settleTime);
    }
};

TEST_P(DormantWidgetsTest, SlidesFollowASwipeAndFlyOnAfterAFling) {
    const Bounds screen = screenBounds();
    const double viewable = 300 * dp;
    auto& strip = view().add<SlideView>({.viewableWidth = viewable, .gap = 10 * dp});
    strip.setPosition({screen.center().x - viewable / 2, screen.center().y});
    for (int cover = 0; cover < 12; ++cover)
        strip.addItem(Visual::of<SimpleSongCover>({}));
    const double maximum = strip.getMaxSlide();
    const Point middle = screen.center();

    // A slow swipe leaves the strip where the finger left it.
    press(middle);
    moveTo(middle - Point{100 * dp, 0}, 1s);
    // Resting before the release takes away the finger's speed. Without this pause the swipe would
    // end as a fling.
    wait(200ms);
    release();
    wait(300ms);
    EXPECT_NEAR(strip.getSlide(), -100 * dp, 1);

    // A fling carries it on, and never past the end.
    drag(middle, middle - Point{100 * dp, 0}, 100ms);
    wait(300ms);
    // The slow swipe left the strip at -100 dp and the drag adds another 100. Going past -200 dp
    // shows that it moved on after the release.
    EXPECT_LT(strip.getSlide(), -200 * dp - 1);
    for (int fling = 0; fling < 6; ++fling)
        drag(middle, middle - Point{100 * dp, 0}, 100ms);
    wait(300ms);
    // Six more flings would carry the strip beyond its end, yet it stops at the exact maximum.
    EXPECT_DOUBLE_EQ(strip.getSlide(), -maximum);

    // Pulled past the start, it springs back.
    strip.setSlide(0);
    press(middle);
    moveTo(middle + Point{200 * dp, 0}, 500ms);
    // Past the start the strip follows at half the distance: a pull of 200 dp moves it by 100.
    EXPECT_NEAR(strip.getSlide(), 100 * dp, 1);
    release();
    wait(300ms);
    EXPECT_EQ(strip.getSlide(), 0);
}

TEST_P(DormantWidgetsTest, ThreeToastsShowInTurnForThreeAndAHalfSecondsEach) {
    Toast toast;
    const std::vector<std::string> messages = {"First notice", "Second notice", "Third notice"};
    for (const std::string& message : messages)
        toast.show(message);
    std::map<std::string, int> shownFor;
    std::vector<std::string> order;
    // Three toasts of 3.5 seconds take 10.5, so 11 seconds see them all out. Looking every 50 ms
    // sets the tolerance of 50 below.
    for (Milliseconds time = 0ms; time < 11s; time += 50ms) {
        int shownNow = 0;
        for (const std::string& message : messages) {
            if (!sees(message))
                continue;
            ++shownNow;
            shownFor[message] += 50;
            // A message is added only when it differs from the last one, so a toast that came back
            // later would show up as an extra entry.
            if (order.empty() || order.back() != message)
                order.push_back(message);
        }
        ASSERT_LE(shownNow, 1);
        wait(50ms);
    }
    EXPECT_EQ(order, messages);
    for (const std::string& message : messages)
        EXPECT_NEAR(shownFor[message], 3500, 50) << message;
}

TEST_P(DormantWidgetsTest, TheSearchFieldHidesItsPlaceholderOnlyForText) {
    const Bounds screen = screenBounds();
    view().add<Rectangle>(Rectangle::covering(screen, Color::grey(0.9)));
    auto& field = view().add<TextField>(TextField::Options{
        .x = screen.center().x, .y = screen.center().y, .width = 200 * dp, .height = 50 * dp});
    field.setPlaceHolder({.text = "Search for songs", .color = Color::grey(0.8)});
    EXPECT_TRUE(sees("Search for songs"));
    tap(screen.center());
    // Spaces alone keep the placeholder on show, although the field stores them: the text later
    // reads as three spaces and "ode".
    type("   ");
    EXPECT_TRUE(sees("Search for songs"));
    type("ode");
    EXPECT_FALSE(sees("Search for songs"));
    EXPECT_EQ(field.getText(), "   ode");
    // Six presses remove the three letters and the three spaces.
    for (int key = 0; key < 6; ++key)
        driver().key(Key::Backspace);
    EXPECT_TRUE(sees("Search for songs"));
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, DormantWidgetsTest,
                         testing::Values(ScreenInfo::phone(), ScreenInfo::tablet()));

} // namespace
} // namespace virelle::test
