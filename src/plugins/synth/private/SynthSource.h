#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/audio/private/Fluid.h"

#include <atomic>

namespace virelle {

class AudioOutput;

/// FluidSynth's synthesizer, tuned as an instrument, as a source of the audio output. Its channels
/// come in groups of sixteen: one for live notes, and one for each MIDI file that plays.
class SynthSource final : public AudioSource {
public:
    static constexpr int channelsPerGroup = 16;
    static constexpr int liveGroup = 0;
    static constexpr int fileGroupCount = 3;

    /// Null when FluidSynth does not start.
    static std::unique_ptr<SynthSource> create(AudioOutput& output, int sampleRate);
    SynthSource(AudioOutput& output, int sampleRate, FluidSettings settings, FluidSynth synth);
    ~SynthSource() override;

    /// Calls one of FluidSynth's functions on the synthesizer, from any thread.
    template <typename Function, typename... Values>
    auto call(Function function, Values... values) {
        const auto result = function(m_synth.get(), values...);
        m_wasCalled = true;
        return result;
    }

    /// Puts a group's channels into the state in which a MIDI file expects to find them.
    void resetGroup(int group);
    /// Ends a group's notes within a few milliseconds, however long they would ring.
    void silenceGroup(int group);

    int sampleRate() const { return m_sampleRate; }
    bool isSuspended() const { return m_isSuspended; }
    void setSuspended(bool isSuspended) { m_isSuspended = isSuspended; }

    void mixInto(const AudioBlock& block) noexcept override;

private:
    AudioOutput& m_output;
    const int m_sampleRate;
    FluidSettings m_settings;
    FluidSynth m_synth;
    std::atomic<bool> m_isSuspended = false;
    std::atomic<bool> m_wasCalled = false;
    /// The audio thread's own.
    std::size_t m_silentFrames = 0;
};

} // namespace virelle
