/*
 * Builds the seasonal backgrounds on a test stage and measures what they put there. The snow strip
 * is random in part, so its tests pin down what must hold for any draw: width, scale, trees, and
 * the range and number of flakes. Santa's bubble is checked by its outer bounds alone. Positions
 * are given in dp and compared in pixels, with small tolerances.
 */
#include "core/Device.h"
#include "engine/display/Image.h"
#include "engine/system/Random.h"
#include "screens/shell/seasonal/SantaQuestionBackground.h"
#include "screens/shell/seasonal/SnowPopupBackground.h"
#include "support/TestUi.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using testing::Each;
using testing::Ge;
using testing::Le;

// Looks at direct children only, in their display order; an empty name takes all images. The
// pointers are good for as long as the group keeps its children.
std::vector<const Image*> imagesIn(const Group& group, const std::string& name = {}) {
    std::vector<const Image*> found;
    for (std::size_t i = 0; i < group.numChildren(); ++i) {
        const auto* image = dynamic_cast<const Image*>(&group.child(i));
        if (image && (name.empty() || image->picture().name == name))
            found.push_back(image);
    }
    return found;
}

// The centres are in dp from the strip's own origin, before its scale, and in the order in which
// the pines were added.
struct Layout {
    bool isResultPopup;
    std::vector<double> pineCentres;
};

class SnowStrip : public testing::TestWithParam<Layout> {
protected:
    TestUi app;
    // A fixed seed makes each run of the tests draw the same strips.
    Random random{7};
};

TEST_P(SnowStrip, StandsItsTreesWhereTheLayoutSaysAndFitsTheWidth) {
    // The five strips share one generator, so each continues its sequence and draws different
    // flakes.
    for (int build = 0; build < 5; ++build) {
        auto& strip = stage().add<SnowPopupBackground>(
            random, {.width = 700, .isResultPopup = GetParam().isResultPopup});
        EXPECT_NEAR(strip.boundsInParent().width(), 700, 0.01);
        // The end mounds fix the scale, whatever the flakes and the reindeer do.
        EXPECT_NEAR(strip.xScale, 700 / (552 * dp), 1e-9);

        std::vector<double> pines;
        for (const Image* pine : imagesIn(strip, "christmast_pine.png"))
            pines.push_back(pine->x / dp);
        EXPECT_THAT(pines, testing::Pointwise(testing::DoubleNear(1e-9), GetParam().pineCentres));
        EXPECT_EQ(imagesIn(strip, "christmas_reindeer.png").size(), 2);

        const auto flakes = imagesIn(strip, "page_indicator.png");
        EXPECT_THAT(flakes.size(), testing::AllOf(Ge(10u), Le(15u)));
        for (const Image* flake : flakes) {
            // The lower limits leave one pixel of room, because a flake is moved to a whole pixel
            // and may end just below the range.
            EXPECT_THAT(flake->x, testing::AllOf(Ge(-250 * dp - 1), Le(250 * dp)));
            EXPECT_THAT(flake->y, testing::AllOf(Ge(-20 * dp - 1), Le(-12 * dp)));
            EXPECT_EQ(flake->x, std::round(flake->x)) << "whole pixels";
        }
        // Takes the strip off the stage before the next is built; the image pointers above must
        // not be used after this.
        strip.removeSelf();
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SnowStrip,
                         testing::Values(Layout{false, {-194, -159, 65, 190}},
                                         Layout{true, {-230, -200, 260}}));

TEST(SnowStripLook, IsWhiteUnlessTinted) {
    TestUi app;
    Random random(3);
    const Color frost = Color::rgb(200, 220, 255);
    auto& plain = stage().add<SnowPopupBackground>(random, {.width = 500});
    auto& tinted = stage().add<SnowPopupBackground>(random, {.width = 500, .color = frost});
    // Applies to all the strip's images, flakes as well as trees and mounds.
    for (const Image* image : imagesIn(plain))
        EXPECT_EQ(image->tint, Color::white());
    for (const Image* image : imagesIn(tinted))
        EXPECT_EQ(image->tint, frost);
}

TEST(SantaBubble, PutsSantaLeftOfABodyThatFillsTheWidth) {
    TestUi app;
    auto& bubble = stage().add<SantaQuestionBackground>({.width = 300 * dp});
    const Bounds all = bubble.contentBounds();
    // The bubble starts one pixel in from the left edge, and its height is 39.5 + 0.5 = 40 dp
    // around the origin.
    EXPECT_NEAR(all.left, 1, 0.01);
    EXPECT_NEAR(all.right, 300 * dp, 0.01);
    EXPECT_NEAR(all.top, -39.5 * dp, 0.01);
    EXPECT_NEAR(all.bottom, 0.5 * dp, 0.01);
}

} // namespace
} // namespace virelle::test
