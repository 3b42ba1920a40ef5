/*
 * Scales both sides by one gain, set by the louder, which carries over between blocks.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace virelle {

void Limiter::process(const AudioBlock& block) noexcept {
    constexpr float ceiling = 0.97F;
    constexpr float recoveryPerFrame = 2.0F / audioSampleRate;

    for (std::size_t frame = 0; frame < block.frames; ++frame) {
        const float peak = std::max(std::fabs(block.left[frame]), std::fabs(block.right[frame]));
        // A peak of 1.94 halves the level at once; climbing back to 1 takes 11025 frames, a
        // quarter second.
        m_gain = std::min(m_gain + recoveryPerFrame, peak > ceiling ? ceiling / peak : 1);
        block.left[frame] *= m_gain;
        block.right[frame] *= m_gain;
    }
}

} // namespace virelle
