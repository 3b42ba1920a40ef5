#pragma once

#include "engine/audio/AudioSource.h"

#include <array>
#include <atomic>

namespace virelle {

/// The one way out for all sound: it mixes the attached sources. A subclass decides when the mix
/// is made and where it goes.
///
/// Sources are attached and detached on the engine's thread. The audio thread takes no lock for it.
class AudioOutput {
public:
    AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    virtual ~AudioOutput() = default;

    /// The source must be detached before it is destroyed.
    void attach(AudioSource& source);
    /// Once this returns, the audio thread no longer touches the source.
    void detach(AudioSource& source);

protected:
    /// Overwrites the block with the mix of the sources.
    void mix(const AudioBlock& block) noexcept;

private:
    static constexpr std::size_t capacity = 48;

    std::array<std::atomic<AudioSource*>, capacity> m_sources{};
    /// How many of the places have ever been used.
    std::atomic<std::size_t> m_usedPlaces = 0;
    /// Counts up as a mix begins and as it ends, so it is odd during one.
    std::atomic<unsigned> m_mixPhase = 0;
};

} // namespace virelle
