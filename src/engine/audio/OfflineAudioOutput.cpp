/*
 * Mixes sound on the caller's thread, as much as the elapsed time calls for, and hands each
 * limited block to the listeners of the rendered signal. A recording is one such listener, writing
 * the blocks to a 16-bit stereo WAV file.
 */
#include "engine/audio/OfflineAudioOutput.h"

#include "engine/audio/private/SoundFile.h"

#include <algorithm>

namespace virelle {
namespace {

/// A device's period, so that MIDI files are played with the same precision.
constexpr std::size_t blockFrames = 128;

} // namespace

class OfflineAudioOutput::Recording final : public Owner {
public:
    explicit Recording(SoundFile file) : m_file(std::move(file)) {}

    // The block may hold at most blockFrames frames, the size of the buffer here; advance keeps to
    // that.
    void write(const AudioBlock& block) {
        std::array<float, 2 * blockFrames> interleaved{};
        for (std::size_t frame = 0; frame < block.frames; ++frame) {
            interleaved[2 * frame] = block.left[frame];
            interleaved[2 * frame + 1] = block.right[frame];
        }
        sf_writef_float(m_file.get(), interleaved.data(), static_cast<sf_count_t>(block.frames));
    }

private:
    SoundFile m_file;
};

OfflineAudioOutput::OfflineAudioOutput() = default;
OfflineAudioOutput::~OfflineAudioOutput() = default;

void OfflineAudioOutput::advance(Milliseconds elapsed) {
    m_framesDue += elapsed.count() * audioSampleRate / 1000;
    // With no listeners the sources are still mixed, so clips move on and end at the same time as
    // when heard.
    const bool isHeard = rendered.hasListeners();
    std::array<float, blockFrames> left{};
    std::array<float, blockFrames> right{};
    // 10 ms make 441 frames, mixed as three blocks of 128 and one of 57. Less than a whole frame
    // waits for the next call.
    while (m_framesDue >= 1) {
        const AudioBlock block{left.data(), right.data(),
                               std::min(blockFrames, static_cast<std::size_t>(m_framesDue))};
        m_framesDue -= static_cast<double>(block.frames);
        mix(block);
        if (isHeard) {
            m_limiter.process(block);
            rendered.emit(block);
        }
    }
}

bool OfflineAudioOutput::startRecording(const std::filesystem::path& path) {
    // A running recording ends even if the new file then cannot be opened.
    stopRecording();
    SF_INFO format{
        .samplerate = audioSampleRate, .channels = 2, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    SoundFile file(sf_open(path.c_str(), SFM_WRITE, &format));
    if (!file)
        return false;
    m_recording = std::make_unique<Recording>(std::move(file));
    rendered.connect(*m_recording, [this](const AudioBlock& block) { m_recording->write(block); });
    return true;
}

void OfflineAudioOutput::stopRecording() {
    m_recording.reset();
}

} // namespace virelle
