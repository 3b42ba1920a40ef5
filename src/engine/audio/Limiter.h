#pragma once

#include "engine/audio/AudioSource.h"

namespace virelle {

/// Keeps a mix from clipping, however loud the player's own MIDI file or SoundFont is: it turns
/// the level down at once for a peak and lets it come back slowly. Quieter sound passes unchanged.
class Limiter {
public:
    void process(const AudioBlock& block) noexcept;

private:
    float m_gain = 1;
};

} // namespace virelle
