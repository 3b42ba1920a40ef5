/*
 * Steps emitters by hand through tables of cases, and checks when their particles end and which
 * way the wind carries them. Each case puts a fresh emitter on the stage, and the result is read
 * from its children, the live particles.
 */
#include "engine/particles/ParticleEmitter.h"

#include "engine/Runtime.h"
#include "engine/system/Random.h"

#include <gtest/gtest.h>

namespace virelle::test {
namespace {

class ParticleEmitterTest : public testing::Test {
protected:
    /// Four particles a second that fall straight down from (500, 0).
    ParticleEmitter& makeEmitter(ParticleType type) {
        type.size = {10, 10};
        return stage().add<ParticleEmitter>(
            m_random, {.source = {500, 0}, .direction = 180, .emissionRate = 4, .type = type});
    }

    static void run(ParticleEmitter& emitter, Milliseconds time) {
        for (; time > 0ms; time -= 10ms)
            emitter.update(10ms);
    }

    Runtime m_runtime{{}};
    Random m_random{1};
};

TEST_F(ParticleEmitterTest, ParticlesEndByAgeByFadingOrOffScreen) {
    // Four particles a second leave four times the life in seconds. The second case waits 1 s,
    // then loses its alpha of 0.5 at 1 a second: 1.5 s, so 6 particles.
    const struct {
        ParticleType type;
        double secondsAlive;
    } cases[] = {
        {{.lifeTime = 3s}, 3},
        {{.alpha = 0.5, .fadeOutSpeed = -1, .fadeOutDelay = 1s, .lifeTime = 9s}, 1.5},
        {{.speed = 720, .isRemovedOffScreen = true, .lifeTime = 9s}, 1},
    };
    for (const auto& [type, secondsAlive] : cases) {
        ParticleEmitter& emitter = makeEmitter(type);
        // The run outlasts the longest lifeTime of 9 s, so the count has settled.
        run(emitter, 10100ms);
        EXPECT_EQ(emitter.numChildren(), 4 * secondsAlive);
    }
}

TEST_F(ParticleEmitterTest, TheWindPushesOnlyWhileOnAndWithinItsRadius) {
    const struct {
        WindField wind;
        int side;
    } cases[] = {
        {{.x = 500, .rotation = 90, .isEnabled = true}, 1},
        {{.x = 500, .rotation = -90, .isEnabled = true}, -1},
        {{.x = 500, .rotation = 90, .isEnabled = false}, 0},
        {{.x = 800, .rotation = 90, .isEnabled = true}, 0},
    };
    for (const auto& [wind, side] : cases) {
        ParticleEmitter& emitter = makeEmitter({.speed = 50, .lifeTime = 9s});
        emitter.wind = wind;
        emitter.wind->strength = 20;
        emitter.wind->radius = 100;
        run(emitter, 1s);
        const double drift = emitter.child(0).x - 500;
        // The sign of the drift, with a dead zone: 5 gives 1, -5 gives -1, 0.4 gives 0.
        EXPECT_EQ((drift > 1) - (drift < -1), side);
    }
}

} // namespace
} // namespace virelle::test
