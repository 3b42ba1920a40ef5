#include "engine/audio/DeviceAudioOutput.h"

#include "engine/audio/private/Fluid.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace virelle {

/// One of FluidSynth's audio drivers, which asks for sound on a thread of its own.
class DeviceAudioOutput::Device {
public:
    Device(DeviceAudioOutput& output, int bufferFrames) : m_settings(newFluidSettings()) {
        fluid_settings_setnum(m_settings.get(), "synth.sample-rate", audioSampleRate);
        // A sound server first (PipeWire answers as PulseAudio), since it holds the hardware.
        if (openServerStream(output, std::max(bufferFrames, soundServerFrames)))
            return;
        openDevice(output, bufferFrames);
    }

    bool isOpen() const { return m_driver != nullptr; }

private:
    static constexpr int shortestPeriod = 64;
    static constexpr int longestPeriod = 8192;

    /// The server's stream asks for one period of latency in all, and has the server shorten the
    /// sink's own buffer to fit: otherwise the sink's default would come on top of it.
    bool openServerStream(DeviceAudioOutput& output, int frames) {
        fluid_settings_setint(m_settings.get(), "audio.period-size",
                              std::clamp(frames, shortestPeriod, longestPeriod));
        fluid_settings_setint(m_settings.get(), "audio.pulseaudio.adjust-latency", 1);
        return open(output, "pulseaudio");
    }

    /// The card itself, whose buffer is split into periods for the driver to fill one by one.
    bool openDevice(DeviceAudioOutput& output, int bufferFrames) {
        constexpr int periods = 3;
        fluid_settings_setint(m_settings.get(), "audio.periods", periods);
        fluid_settings_setint(m_settings.get(), "audio.period-size",
                              std::clamp(bufferFrames / periods, shortestPeriod, longestPeriod));
        return open(output, "alsa");
    }

    bool open(DeviceAudioOutput& output, const char* driver) {
        if (fluid_settings_setstr(m_settings.get(), "audio.driver", driver) == FLUID_OK)
            m_driver.reset(new_fluid_audio_driver2(m_settings.get(), fill, &output));
        return isOpen();
    }

    static int fill(void* output, int frames, int, float**, int channelCount, float** channels) {
        if (channelCount < 2)
            return FLUID_FAILED;
        static_cast<DeviceAudioOutput*>(output)->render(
            {channels[0], channels[1], static_cast<std::size_t>(frames)});
        return FLUID_OK;
    }

    FluidSettings m_settings;
    FluidPointer<fluid_audio_driver_t, delete_fluid_audio_driver> m_driver;
};

/// Stands in for a missing device: asks for sound at a device's pace and drops it.
class DeviceAudioOutput::Pacer {
public:
    explicit Pacer(DeviceAudioOutput& output)
        : m_thread([&output](const std::stop_token& stop) { run(output, stop); }) {}

private:
    static void run(DeviceAudioOutput& output, const std::stop_token& stop) {
        constexpr std::chrono::milliseconds period(10);
        constexpr std::size_t frames = audioSampleRate * period.count() / 1000;
        std::array<float, frames> left{};
        std::array<float, frames> right{};
        for (auto due = std::chrono::steady_clock::now(); !stop.stop_requested(); due += period) {
            std::this_thread::sleep_until(due);
            output.mix({left.data(), right.data(), frames});
        }
    }

    std::jthread m_thread;
};

DeviceAudioOutput::DeviceAudioOutput(int bufferFrames)
    : m_device(std::make_unique<Device>(*this, bufferFrames)) {
    if (!m_device->isOpen()) {
        std::fputs("No audio device could be opened; playing on without sound.\n", stderr);
        m_pacer = std::make_unique<Pacer>(*this);
    }
}

DeviceAudioOutput::~DeviceAudioOutput() = default;

void DeviceAudioOutput::render(const AudioBlock& block) noexcept {
    mix(block);
    m_limiter.process(block);
}

} // namespace virelle
