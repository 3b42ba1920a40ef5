#pragma once

#include "engine/display/Group.h"
#include "engine/particles/WindField.h"

namespace virelle {

class ParticleEmitter;
class Random;

/// Snow that falls over the whole screen, with a wind that the host can move along with the bow.
///
///     auto& snow = background.add<SnowEffect>(platform.random, {.emissionRate = 3, .fx = true});
///     snow.startEffect();
class SnowEffect : public Group {
public:
    struct Options {
        /// Flakes a second.
        double emissionRate = 5;
        /// Either value makes the flakes slower and fainter; true also makes the wind.
        std::optional<bool> fx;
    };

    SnowEffect(Random& random, const Options& options);

    void startEffect();
    /// Removes every flake at once.
    void stopEffect();
    void pauseEffect() { m_isFrozen = true; }
    void resumeEffect() { m_isFrozen = false; }

    void setWindEnable(bool isEnabled);
    /// The wind, for the host to place and turn. Null for snow that was made without.
    WindField* fxField();

private:
    ParticleEmitter& m_emitter;
    Connection m_frames;
    bool m_isFrozen = false;
};

} // namespace virelle
