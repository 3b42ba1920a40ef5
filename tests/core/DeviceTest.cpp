/*
 * Builds Device objects from made-up system data and checks the units, the height in inches and
 * the handling of resizes. dp, mdp and device() take no argument and read the Device that is alive
 * at that moment, so its lifetime is part of the tests.
 */
#include "core/Device.h"

#include <gtest/gtest.h>

namespace virelle::test {
namespace {

TEST(Device, DerivesItsUnitsFromTheScreen) {
    const struct {
        SystemInfo system;
        // The rows fit simple sums. At 1920 x 1080 with 560, 560 / 160 is 3.5 but 1080 / 360 is 3,
        // and the smaller one is expected; at 2560 x 1440 the 3.5 wins over 4. A phone's
        // ratioScale is the shorter side over 640: 1080 / 640 = 1.6875. On tablets mdp is 1.2
        // times dp.
        double dp, mdp, ratioScale;
        bool isTablet;
    } cases[] = {
        {{.screen = {1920, 1080, 480}}, 3, 3, 1.6875, false},
        {{.screen = {1920, 1080, 560}}, 3, 3, 1.6875, false},
        {{.screen = {2560, 1440, 560}}, 3.5, 3.5, 2.25, false},
        {{.screen = ScreenInfo::tablet()}, 1, 1.2, 1.25, true},
        {{.screen = {2048, 1536, 320}}, 2, 2.4, 2.1333, true},
        {{.screen = {1334, 750}}, 2.0833, 2.0833, 1.1719, false},
        {{.isSimulator = true, .screen = {960, 640, 160}}, 1.7778, 1.7778, 1, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.system.screen.width);
        const Device measured(expected.system);
        EXPECT_NEAR(1 * dp, expected.dp, 1e-4);
        EXPECT_NEAR(1 * mdp, expected.mdp, 1e-4);
        EXPECT_NEAR(device().ratioScale, expected.ratioScale, 1e-4);
        EXPECT_EQ(device().isTablet, expected.isTablet);
    }
    // The last measured ended with its loop round, so no Device is left to ask.
    EXPECT_THROW(device(), std::logic_error);
}

TEST(Device, KnowsTheHeightOfIpadsByModel) {
    // The first pair fixes the element type with a double density, so the whole numbers below
    // convert and 1536 / density is no integer division.
    for (const auto& [model, density] : {std::pair{"iPad2,5", 163.0},
                                         {"iPad2,4", 132},
                                         {"iPad4,4", 326},
                                         {"iPad5,2", 326},
                                         {"iPad5,3", 264}}) {
        const Device ipad({.screen = {2048, 1536}, .model = model});
        EXPECT_EQ(ipad.getScreenHeightInInch(), 1536 / density) << model;
    }
}

TEST(Device, IgnoresAResizeThatShrinksEitherSide) {
    Device phone({});
    // The height of 700 is too small, so the larger width of 2000 is dropped with it. The next
    // size shrinks neither side and is taken, negative origin included.
    phone.obtainScreenSize({2000, 700, 5, 5});
    EXPECT_EQ(phone.config().contentWidth, 1280);
    phone.obtainScreenSize({1400, 720, -60, 0});
    EXPECT_EQ(phone.config().originX, -60);
}

} // namespace
} // namespace virelle::test
