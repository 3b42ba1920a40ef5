#pragma once

#include "sound/EffectSounds.h"

namespace virelle {

struct SongNote;

/// A note played as an effect sound, where there is no synthesizer: the nearest sampled key at
/// another speed, or a drum's own sample.
struct SampledNote {
    static SampledNote of(const SongNote& note, std::optional<Milliseconds> duration);

    std::string soundName;
    EffectOptions options;
};

} // namespace virelle
