#pragma once

#include "engine/base/Time.h"

#include <vector>

namespace virelle {
class OfflineAudioOutput;
}

namespace virelle::test {

/// A stretch of what an output played.
struct HeardSound {
    std::vector<float> left;
    std::vector<float> right;

    /// The highest sample of both sides, in dBFS; -200 for silence.
    double peak() const;
    /// How far the pitch of a single note lies from a frequency, in cents, up to a fourth away.
    double centsFrom(double frequency) const;
};

/// Advances the output, and returns what it played meanwhile.
HeardSound listen(OfflineAudioOutput& output, Milliseconds time);

} // namespace virelle::test
