#pragma once

#include "engine/base/Signal.h"
#include "plugins/synth/Synthesizer.h"
#include "plugins/synth/SynthesizerEvent.h"

#include <memory>

namespace virelle {

class AudioOutput;
class MidiFilePlayer;
class SynthSource;

/// The synthesizer plug-in on FluidSynth, sounding through the engine's audio output.
///
/// Each MIDI file plays on sixteen channels of its own, so a preview can change neither the
/// program, volume or pan of the instrument nor cut off a note that the player holds.
class FluidSynthesizer final : public Synthesizer {
public:
    explicit FluidSynthesizer(AudioOutput& output);
    ~FluidSynthesizer() override;

    Signal<const SynthesizerEvent&> performed;

    bool fluidInit(int sampleRate) override;
    void fluidSuspend() override;
    void fluidResume() override;
    void fluidQuit() override;

    std::optional<int> fluidSfLoad(const std::filesystem::path& path, bool resetPrograms) override;
    void fluidSfUnload(int soundFont) override;
    std::vector<int> fluidGetListPrograms(int soundFont) override;
    std::vector<SoundFontPreset> fluidGetListPresets(int soundFont) override;

    void fluidNoteOn(int channel, int key, int velocity) override;
    void fluidNoteOff(int channel, int key) override;
    void fluidControlChange(int channel, int controller, int value) override;
    void fluidProgramChange(int channel, int program) override;
    bool fluidProgramSelect(int channel, int soundFont, int bank, int program) override;
    bool fluidChannelPressure(int channel, int value) override;
    bool fluidPitchBend(int channel, int value) override;
    bool fluidPitchWheelSensitivity(int channel, int semitones) override;

    std::optional<PlayerReference> fluidPlay(const std::filesystem::path& path) override;
    void stopMusicPlayer(PlayerReference reference) override;

private:
    struct Playback {
        PlayerReference reference{};
        std::filesystem::path path;
        int channelGroup = 0;
        std::unique_ptr<MidiFilePlayer> player;
    };

    template <typename Function, typename... Values>
    bool send(Function function, int channel, Values... values);
    int takeChannelGroup();

    AudioOutput& m_output;
    std::unique_ptr<SynthSource> m_source;
    /// Oldest first. They play into the source, so they have to go before it.
    std::vector<Playback> m_playbacks;
    int m_lastReference = 0;
    bool m_isSuspended = false;
};

} // namespace virelle
