#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"

#include <atomic>
#include <memory>
#include <optional>

namespace virelle {

class AudioOutput;
struct AudioClip;

struct ClipOptions {
    /// A factor on speed and pitch.
    double rate = 1;
    bool loops = false;
    /// Cuts the sound off after this long.
    std::optional<Milliseconds> duration;
};

/// One playing of an AudioClip: it sounds from its construction until it ends or is destroyed.
class ClipVoice final : public AudioSource {
public:
    ClipVoice(AudioOutput& output, std::shared_ptr<const AudioClip> clip,
              const ClipOptions& options, double volume);
    ~ClipVoice() override;

    bool hasEnded() const { return m_hasEnded; }
    void setVolume(double volume) { m_volume = static_cast<float>(volume); }
    /// Lowers the sound to nothing over that time, and ends it.
    void fadeOut(Milliseconds time);
    void rewind() { m_mustRewind = true; }

    void mixInto(const AudioBlock& block) noexcept override;

private:
    AudioOutput& m_output;
    const std::shared_ptr<const AudioClip> m_clip;
    const double m_step;
    const bool m_loops;

    std::atomic<float> m_volume;
    std::atomic<float> m_fadePerFrame = 0;
    std::atomic<bool> m_mustRewind = false;
    std::atomic<bool> m_hasEnded = false;

    // The audio thread's own.
    double m_position = 0;
    double m_framesLeft;
    float m_fade = 1;
};

} // namespace virelle
