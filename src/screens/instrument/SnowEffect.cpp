/*
 * Updates a particle emitter on the frame signal to let flakes fall from the top of the screen.
 * startEffect() connects the updates, and stopEffect() ends them and clears the flakes. Pausing
 * keeps the connection and merely skips the updates, so the flakes hang still. That frozen state
 * is kept apart from the connection: a stop and a new start leave it as it was.
 */
#include "screens/instrument/SnowEffect.h"

#include "core/Device.h"
#include "engine/Runtime.h"
#include "engine/graphics/PictureLibrary.h"
#include "engine/particles/ParticleEmitter.h"

namespace virelle {

namespace {

constexpr double downwards = 180;

// The emission radius is half the screen's width, so that from a source at the centre it reaches
// both side edges.
ParticleType snowflake(bool isFaint) {
    return {.picture = pictures().loadResource("gfx/images/christmas_snow.png"),
            .size = {48, 48},
            .speed = 50 * deviceScale,
            .speedVariation = 50 * deviceScale,
            .directionVariation = 100,
            .alpha = isFaint ? 0.4 : 1,
            .fadeOutSpeed = -1,
            .fadeOutDelay = isFaint ? 10000ms : 5000ms,
            .scale = deviceScale,
            .scaleVariation = 0.5 * deviceScale,
            .weight = isFaint ? 0.005 : 0.02,
            .rotationChange = 180,
            .emissionRadius = device().nativeWidth / 2,
            .isRemovedOffScreen = true,
            .lifeTime = isFaint ? 12000ms : 7000ms,
            .blendMode = BlendMode::Add};
}

} // namespace

SnowEffect::SnowEffect(Random& random, const Options& options)
    : m_emitter(add<ParticleEmitter>(random, {.source = {device().centerX, 0},
                                              .direction = downwards,
                                              .emissionRate = options.emissionRate,
                                              .type = snowflake(options.fx.has_value())})) {
    if (options.fx.value_or(false))
        m_emitter.wind = WindField{.strength = 20, .radius = 100 * deviceScale};
}

void SnowEffect::startEffect() {
    // A second start drops the earlier connection first, so that a frame moves the snow just once.
    m_frames.disconnect();
    m_frames = runtime().enterFrame.connect(*this, [this](const FrameEvent& frame) {
        if (!m_isFrozen)
            m_emitter.update(frame.delta);
    });
}

void SnowEffect::stopEffect() {
    m_frames.disconnect();
    m_emitter.clear();
}

void SnowEffect::setWindEnable(bool isEnabled) {
    if (m_emitter.wind)
        m_emitter.wind->isEnabled = isEnabled;
}

WindField* SnowEffect::fxField() {
    return m_emitter.wind ? &*m_emitter.wind : nullptr;
}

} // namespace virelle
