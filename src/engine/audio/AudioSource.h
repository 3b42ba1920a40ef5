#pragma once

#include <cstddef>

namespace virelle {

inline constexpr int audioSampleRate = 44100;

/// A stretch of stereo sound, with full scale at ±1.
struct AudioBlock {
    float* left = nullptr;
    float* right = nullptr;
    std::size_t frames = 0;
};

/// Something that sounds while it is attached to an AudioOutput.
class AudioSource {
public:
    AudioSource() = default;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    virtual ~AudioSource() = default;

    /// Adds the source's next frames to the block. This runs on the audio thread: it must not
    /// allocate, wait or throw, and shares only atomics with the rest of the app.
    virtual void mixInto(const AudioBlock& block) noexcept = 0;
};

} // namespace virelle
