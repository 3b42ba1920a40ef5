#pragma once

#include "engine/display/Group.h"
#include "engine/particles/ParticleType.h"
#include "engine/particles/WindField.h"

namespace virelle {

class Image;
class Random;

/// Sheds particles at a steady rate and holds them as its children. Nothing moves but in `update`,
/// so whoever stops calling that freezes them.
class ParticleEmitter : public Group {
public:
    struct Options {
        /// Where the particles come from, in this group's space.
        Point source;
        /// In degrees: 0 is up, 90 to the right.
        double direction = 0;
        /// Particles a second.
        double emissionRate = 0;
        ParticleType type;
    };

    ParticleEmitter(Random& random, const Options& options);

    std::optional<WindField> wind;

    void update(Milliseconds elapsed);
    void clear();

private:
    struct Particle {
        Image* image = nullptr;
        Point velocity;
        Milliseconds age{0};
    };

    void emitParticle();
    void move(Particle& particle, Milliseconds elapsed) const;
    Point windAt(Point place) const;
    bool isSpent(const Particle& particle) const;

    Random& m_random;
    Options m_options;
    std::vector<Particle> m_particles;
    /// The fraction of a particle that is due.
    double m_due = 0;
};

} // namespace virelle
