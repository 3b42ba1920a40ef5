#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Limiter.h"

#include <memory>

namespace virelle {

/// Sends the sound to the machine's audio device. Without one it says so on stderr and mixes on
/// unheard, in real time, so that everything that follows the sound behaves the same.
class DeviceAudioOutput final : public AudioOutput {
public:
    /// All periods of the buffer together: 8.7 ms, short enough to play an instrument by.
    static constexpr int defaultBufferFrames = 384;
    /// The least that a sound server is asked to hold for the app, 13 ms: its whole latency, the
    /// sink's own share included. With less, the stream runs dry whenever the machine is busy.
    static constexpr int soundServerFrames = 576;

    explicit DeviceAudioOutput(int bufferFrames = defaultBufferFrames);
    ~DeviceAudioOutput() override;

private:
    class Device;
    class Pacer;

    void render(const AudioBlock& block) noexcept;

    Limiter m_limiter;
    std::unique_ptr<Device> m_device;
    std::unique_ptr<Pacer> m_pacer;
};

} // namespace virelle
