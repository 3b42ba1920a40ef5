/*
 * Moves, ages and sheds particles, each an Image child of this group paired with a velocity and an
 * age in `m_particles`. An update first moves the existing particles, then removes the spent ones,
 * and last emits those that have come due, so a new one keeps its starting place until the next
 * update. The entries only point at their images, so an entry must go whenever its image does.
 */
#include "engine/particles/ParticleEmitter.h"

#include "engine/Runtime.h"
#include "engine/display/Image.h"
#include "engine/system/Random.h"

#include <algorithm>
#include <cmath>

namespace virelle {

namespace {

/// Accelerations, in units a second squared: at weight 1, and in a wind of strength 1.
constexpr double gravity = 1000;
constexpr double windForce = 30;
/// After a stall the particles go on from where they were, rather than come in a burst.
constexpr Milliseconds longestStep = 100ms;

// The y axis points down, hence the minus: 0 degrees gives (0, -1) and 90 gives (1, 0).
Point heading(double degrees) {
    return {std::sin(toRadians(degrees)), -std::cos(toRadians(degrees))};
}

} // namespace

ParticleEmitter::ParticleEmitter(Random& random, const Options& options)
    : m_random(random), m_options(options) {}

void ParticleEmitter::update(Milliseconds elapsed) {
    elapsed = std::min(elapsed, longestStep);
    for (Particle& particle : m_particles) {
        move(particle, elapsed);
        // The null left in the entry marks it for the `erase_if` below, so the list is not changed
        // while it is walked.
        if (isSpent(particle))
            std::exchange(particle.image, nullptr)->removeSelf();
    }
    std::erase_if(m_particles, [](const Particle& particle) { return !particle.image; });

    // The remainder carries over: at 25 a second, a step of 100 ms makes 2.5 due, so two are
    // emitted, and the 0.5 left makes it three next time.
    for (m_due += m_options.emissionRate * (elapsed / 1s); m_due >= 1; m_due -= 1)
        emitParticle();
}

void ParticleEmitter::clear() {
    m_particles.clear();
    removeAllChildren();
}

void ParticleEmitter::emitParticle() {
    const ParticleType& type = m_options.type;
    const double offset = type.emissionRadius * m_random.real(-1, 1);
    auto& image = add<Image>(type.picture);
    image.setSize(type.size);
    image.setPosition(m_options.source + heading(m_options.direction + 90) * offset);
    image.setScale(type.scale + type.scaleVariation * m_random.real());
    image.alpha = type.alpha;
    image.blendMode = type.blendMode;

    // A variation of 60 spreads the particles up to 30 degrees to either side.
    const double angle = m_options.direction + type.directionVariation * m_random.real(-0.5, 0.5);
    const double speed = type.speed + type.speedVariation * m_random.real();
    m_particles.push_back({.image = &image, .velocity = heading(angle) * speed});
}

void ParticleEmitter::move(Particle& particle, Milliseconds elapsed) const {
    const ParticleType& type = m_options.type;
    const double seconds = elapsed / 1s;
    Image& image = *particle.image;
    const Point acceleration = Point{0, gravity * type.weight} + windAt(image.position());
    // The position below uses this new velocity, so gravity and wind already count in the step in
    // which they act.
    particle.velocity = particle.velocity + acceleration * seconds;
    particle.age += elapsed;
    image.setPosition(image.position() + particle.velocity * seconds);
    image.rotation += type.rotationChange * seconds;
    if (particle.age > type.fadeOutDelay)
        image.alpha += type.fadeOutSpeed * seconds;
}

Point ParticleEmitter::windAt(Point place) const {
    // Inside the radius the push is the same everywhere; it does not weaken towards the edge.
    if (!wind || !wind->isEnabled || (place - Point{wind->x, wind->y}).length() > wind->radius)
        return {};
    return heading(wind->rotation) * (wind->strength * windForce);
}

bool ParticleEmitter::isSpent(const Particle& particle) const {
    if (particle.age >= m_options.type.lifeTime || particle.image->alpha <= 0)
        return true;
    // A particle that still overlaps the screen stays. One born wholly outside goes at its first
    // update, unless that move brings it in.
    const Size screen = runtime().contentSize();
    return m_options.type.isRemovedOffScreen &&
           particle.image->contentBounds()
               .intersected({0, 0, screen.width, screen.height})
               .isEmpty();
}

} // namespace virelle
