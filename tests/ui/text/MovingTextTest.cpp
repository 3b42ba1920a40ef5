/*
 * Tests the texts that move by themselves and the row of bitmap digits. The moving ones are driven
 * by running frames for a set time and then measuring where their content stands inside their own
 * bounds. The expected times therefore depend on the pauses and speeds of those classes, and a
 * change there has to be matched here.
 */
#include "core/Device.h"
#include "support/Frames.h"
#include "support/TestUi.h"
#include "ui/text/BitmapText.h"
#include "ui/text/NewText.h"
#include "ui/text/ScollText.h"

#include <gtest/gtest.h>

namespace virelle::test {
namespace {

class MovingTextTest : public testing::Test, protected TestUi {};

TEST_F(MovingTextTest, AMarqueeShowsItsStartThenItsEndUntilItGetsATextThatFits) {
    auto& marquee = stage().add<NewText>({.width = 200, .text = "Air on the G String"});
    const auto text = [&] { return marquee.content().contentBounds(); };
    // The marquee is 200 wide around its origin, so its edges are at -100 and 100. After 5 s the
    // text still stands at its left edge, and by 8.1 s its end has reached the right one.
    runFrames(5000ms);
    EXPECT_NEAR(text().left, -100, 0.01);
    runFrames(3100ms);
    EXPECT_NEAR(text().right, 100, 0.01);

    runFrames(2000ms);
    marquee.setText("Air", TextAlign::Left);
    runFrames(10s);
    EXPECT_NEAR(text().left, -100 + 2.5 * deviceScale, 0.01);
}

TEST_F(MovingTextTest, AScrollingTextEndsOnItsLastLine) {
    for (const int lines : {2, 4}) {
        std::string words = "Violin";
        for (int line = 1; line < lines; ++line)
            words += " Violin";
        auto& text = stage().add<ScollText>({.width = 70, .text = words, .size = 20});
        int ends = 0;
        text.onTransitionComplete.connect(text, [&] { ++ends; });
        // The wait ends 100 ms before 2.5 s per line after the first: 2.4 s for two lines, 7.4 s
        // for four. The end must not have been announced by then, and just once 6 s later.
        runFrames((lines - 1) * 2500ms - 100ms);
        EXPECT_EQ(ends, 0);
        runFrames(6s);
        EXPECT_EQ(ends, 1);
        EXPECT_NEAR(text.content().contentBounds().bottom, text.contentBounds().bottom, 0.01);
    }
}

TEST_F(MovingTextTest, BitmapDigitsStandInACentredRow) {
    loadAtlases();
    BitmapFont font({.characters = "+0123456789",
                     .prefix = "number_",
                     .suffix = ".png",
                     .fontHeight = 22,
                     .characterSpacing = 3});
    auto& points = stage().add<BitmapText>(font);
    points.setText("1");
    const double digitWidth = points.width();
    points.setText("111");
    EXPECT_NEAR(points.height(), 22, 1e-9);
    // Three digits have two gaps of 3 between them, hence the 6; no spacing follows the last
    // digit.
    EXPECT_NEAR(points.width(), 3 * digitWidth + 6, 1e-9);
    EXPECT_NEAR(points.contentBounds().center().x, 0, 1e-9);
    points.setAlignment(TextAlign::Left);
    EXPECT_NEAR(points.contentBounds().left, 0, 1e-9);
    EXPECT_THROW(points.setText("-1"), std::invalid_argument);
}

} // namespace
} // namespace virelle::test
