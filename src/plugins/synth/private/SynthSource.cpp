#include "plugins/synth/private/SynthSource.h"

#include "engine/audio/AudioOutput.h"

#include <array>
#include <cmath>

namespace virelle {
namespace {

/// At FluidSynth's own 0.2 a violin is barely heard. This leaves a full arrangement its headroom.
constexpr double gain = 1.0;
constexpr int polyphony = 128;
constexpr int drumChannel = 9;

struct ControllerValue {
    int controller;
    int value;
};

constexpr int sustain = 64;
constexpr int sostenuto = 66;
constexpr std::array<ControllerValue, 7> startingControllers{{
    {121, 0}, // Reset all controllers, which leaves out those below.
    {0, 0},   // Bank
    {32, 0},  // Bank, fine
    {7, 100}, // Volume
    {10, 64}, // Pan
    {91, 60}, // Reverb
    {93, 0},  // Chorus
}};

/// A small hall: enough to carry a bowed note, and gone within a second of it.
void setUpRoom(fluid_settings_t* settings) {
    fluid_settings_setnum(settings, "synth.reverb.room-size", 0.35);
    fluid_settings_setnum(settings, "synth.reverb.damp", 0.3);
    fluid_settings_setnum(settings, "synth.reverb.width", 0.8);
    fluid_settings_setnum(settings, "synth.reverb.level", 0.7);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
}

} // namespace

std::unique_ptr<SynthSource> SynthSource::create(AudioOutput& output, int sampleRate) {
    FluidSettings settings = newFluidSettings();
    if (fluid_settings_setnum(settings.get(), "synth.sample-rate", sampleRate) != FLUID_OK)
        return nullptr;
    fluid_settings_setnum(settings.get(), "synth.gain", gain);
    fluid_settings_setint(settings.get(), "synth.polyphony", polyphony);
    fluid_settings_setint(settings.get(), "synth.midi-channels",
                          channelsPerGroup * (1 + fileGroupCount));
    setUpRoom(settings.get());

    FluidSynth synth(new_fluid_synth(settings.get()));
    if (!synth)
        return nullptr;
    return std::make_unique<SynthSource>(output, sampleRate, std::move(settings), std::move(synth));
}

SynthSource::SynthSource(AudioOutput& output, int sampleRate, FluidSettings settings,
                         FluidSynth synth)
    : m_output(output), m_sampleRate(sampleRate), m_settings(std::move(settings)),
      m_synth(std::move(synth)) {
    resetGroup(liveGroup);
    m_output.attach(*this);
}

SynthSource::~SynthSource() {
    m_output.detach(*this);
}

void SynthSource::resetGroup(int group) {
    constexpr int bendSemitones = 2;
    for (int index = 0; index < channelsPerGroup; ++index) {
        const int channel = group * channelsPerGroup + index;
        call(fluid_synth_set_channel_type, channel,
             index == drumChannel ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
        for (const auto& [controller, value] : startingControllers)
            call(fluid_synth_cc, channel, controller, value);
        call(fluid_synth_pitch_wheel_sens, channel, bendSemitones);
        call(fluid_synth_program_change, channel, 0);
    }
}

void SynthSource::silenceGroup(int group) {
    // Turning the voices off would click; the shortest release does not. Resetting the controllers
    // takes this offset away again.
    constexpr float shortestRelease = -20'000;
    for (int index = 0; index < channelsPerGroup; ++index) {
        const int channel = group * channelsPerGroup + index;
        call(fluid_synth_set_gen, channel, GEN_VOLENVRELEASE, shortestRelease);
        call(fluid_synth_cc, channel, sustain, 0);
        call(fluid_synth_cc, channel, sostenuto, 0);
        call(fluid_synth_all_notes_off, channel);
    }
}

void SynthSource::mixInto(const AudioBlock& block) noexcept {
    // The reverb costs as much in silence as in a song, so it rests until there is work again.
    constexpr std::size_t framesUntilRest = audioSampleRate;
    constexpr float silence = 1e-6F;
    if (m_wasCalled.exchange(false))
        m_silentFrames = 0;
    if (m_isSuspended || m_silentFrames >= framesUntilRest || block.frames == 0)
        return;

    const float leftBefore = block.left[0];
    const float rightBefore = block.right[0];
    std::array channels{block.left, block.right};
    fluid_synth_process(m_synth.get(), static_cast<int>(block.frames), 2, channels.data(), 2,
                        channels.data());
    const float level =
        std::fabs(block.left[0] - leftBefore) + std::fabs(block.right[0] - rightBefore);
    m_silentFrames = level < silence ? m_silentFrames + block.frames : 0;
}

} // namespace virelle
