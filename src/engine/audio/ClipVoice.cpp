/*
 * Plays a clip by stepping a fractional position through its samples, once per output frame. The
 * engine's thread leaves its wishes in atomics, and the audio thread picks them up at the start of
 * each block, so a new volume or fade takes effect from the next block.
 */
#include "engine/audio/ClipVoice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace virelle {
namespace {

// A rate of zero or below is raised to this, so the position always moves forward.
constexpr double slowestRate = 1.0 / 64;

double framesIn(Milliseconds time) {
    return time.count() * audioSampleRate / 1000;
}

// Blends neighbours: position 2.25 takes three quarters of sample 2 and one quarter of sample 3.
// Past the last sample it blends towards silence.
float sampleAt(const std::vector<float>& samples, double position) {
    const auto index = static_cast<std::size_t>(position);
    const float next = index + 1 < samples.size() ? samples[index + 1] : 0;
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    return samples[index] + (next - samples[index]) * fraction;
}

} // namespace

ClipVoice::ClipVoice(AudioOutput& output, std::shared_ptr<const AudioClip> clip,
                     const ClipOptions& options, double volume)
    : m_output(output), m_clip(std::move(clip)),
      m_step(std::max(slowestRate, options.rate) * m_clip->sampleRate / audioSampleRate),
      m_loops(options.loops), m_volume(static_cast<float>(volume)),
      m_framesLeft(options.duration ? framesIn(*options.duration)
                                    : std::numeric_limits<double>::infinity()) {
    // Comes last, as the audio thread may call mixInto from here on.
    m_output.attach(*this);
}

ClipVoice::~ClipVoice() {
    m_output.detach(*this);
}

void ClipVoice::fadeOut(Milliseconds time) {
    // One second lowers the sound by 1/44100 per frame; a time of zero counts as one frame.
    m_fadePerFrame = static_cast<float>(1 / std::max(1.0, framesIn(time)));
}

void ClipVoice::mixInto(const AudioBlock& block) noexcept {
    if (m_hasEnded)
        return;
    if (m_mustRewind.exchange(false))
        m_position = 0;

    const auto length = static_cast<double>(m_clip->left.size());
    const float volume = m_volume;
    const float fadePerFrame = m_fadePerFrame;
    for (std::size_t frame = 0; frame < block.frames; ++frame) {
        // Keeps the overshoot, so the loop stays in time: position 100.5 in a clip of 100 becomes
        // 0.5.
        if (m_position >= length && m_loops)
            m_position = std::fmod(m_position, length);
        if (m_position >= length || m_framesLeft <= 0 || m_fade <= 0) {
            m_hasEnded = true;
            return;
        }
        block.left[frame] += sampleAt(m_clip->left, m_position) * volume * m_fade;
        block.right[frame] += sampleAt(m_clip->right, m_position) * volume * m_fade;
        m_position += m_step;
        m_fade -= fadePerFrame;
        --m_framesLeft;
    }
}

} // namespace virelle
