/*
 * Runs the snow effect through start, pause, resume and stop on a bare stage, with a fixed random
 * seed to keep the runs repeatable.
 */
#include "screens/instrument/SnowEffect.h"

#include "engine/system/Random.h"
#include "support/Frames.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

namespace virelle::test {
namespace {

TEST(SnowEffectTest, FallsAcrossTheScreenOnlyBetweenStartAndStop) {
    TestUi app;
    Random random(1);
    auto& snow = stage().add<SnowEffect>(random, {.emissionRate = 3, .fx = true});
    runFrames(1s);
    EXPECT_TRUE(app.drawnImages().empty());

    snow.startEffect();
    runFrames(20s);
    const Bounds cloud = snow.contentBounds();
    EXPECT_GT(cloud.width(), 1000);
    EXPECT_GT(cloud.bottom, 600);
    // Even after 20s the number of flakes has a ceiling, so they must not pile up.
    EXPECT_LE(app.drawnImages().size(), 36U);

    snow.pauseEffect();
    runFrames(1s);
    // Compares exactly: a second of frames may not shift the paused cloud at all.
    EXPECT_EQ(snow.contentBounds(), cloud);

    snow.resumeEffect();
    snow.stopEffect();
    runFrames(1s);
    EXPECT_TRUE(app.drawnImages().empty());
}

} // namespace
} // namespace virelle::test
