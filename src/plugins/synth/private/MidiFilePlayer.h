#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/audio/private/Fluid.h"

#include <filesystem>

namespace virelle {

class AudioOutput;
class SynthSource;

/// Plays one MIDI file on a group of the synthesizer's channels, in step with the audio output.
/// Destroying it stops the file and silences its notes.
///
/// FluidSynth's player reads its file and keeps time inside the rendering of the synthesizer that
/// it belongs to. So it gets a mute one of its own as a clock: the first turn of that clock, which
/// reads the file, is made on the engine's thread, and the audio thread only passes the notes on.
class MidiFilePlayer final : public AudioSource {
public:
    MidiFilePlayer(AudioOutput& output, SynthSource& synth, int channelGroup);
    ~MidiFilePlayer() override;

    /// Called once. False when the file cannot be read.
    bool play(const std::filesystem::path& path);
    bool hasEnded() const;

    void mixInto(const AudioBlock& block) noexcept override;

private:
    void turnClock(std::size_t frames);
    void perform(const fluid_midi_event_t* event);

    AudioOutput& m_output;
    SynthSource& m_synth;
    const int m_channelGroup;
    FluidSettings m_clockSettings;
    FluidSynth m_clock;
    FluidPointer<fluid_player_t, delete_fluid_player> m_player;
};

} // namespace virelle
