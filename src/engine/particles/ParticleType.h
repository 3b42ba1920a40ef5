#pragma once

#include "engine/graphics/Color.h"
#include "engine/graphics/Picture.h"

namespace virelle {

/// How the particles of an emitter look and move. Speeds and rates are per second.
struct ParticleType {
    Picture picture;
    /// At scale 1.
    Size size;
    double speed = 0;
    /// A particle is faster by up to this much.
    double speedVariation = 0;
    /// The width, in degrees, of the fan around the emitter's direction.
    double directionVariation = 0;
    double alpha = 1;
    /// The change of opacity once `fadeOutDelay` has passed: negative.
    double fadeOutSpeed = 0;
    Milliseconds fadeOutDelay{0};
    double scale = 1;
    /// A particle is larger by up to this much.
    double scaleVariation = 0;
    /// The share of gravity that pulls it down.
    double weight = 0;
    double rotationChange = 0;
    /// Particles are born along a line across the emitter's direction, this far to each side.
    double emissionRadius = 0;
    bool isRemovedOffScreen = false;
    Milliseconds lifeTime{0};
    BlendMode blendMode = BlendMode::Normal;
};

} // namespace virelle
