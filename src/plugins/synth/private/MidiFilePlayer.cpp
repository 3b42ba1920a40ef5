/*
 * Performs a MIDI file on the shared synthesizer, timed by a private one whose sound is thrown
 * away. Each turn of that clock lets FluidSynth's player hand the events that are due to
 * `perform`, which moves them to this player's channel group. `play` makes the first turn itself
 * and attaches to the output only if the file is running; from then on `mixInto` drives the clock.
 */
#include "plugins/synth/private/MidiFilePlayer.h"

#include "engine/audio/AudioOutput.h"
#include "plugins/synth/private/SynthSource.h"

namespace virelle {
namespace {

// MIDI status bytes with the channel bits cleared: 0x93, a note-on for channel 3, has the type
// 0x90.
enum MessageType {
    NoteOff = 0x80,
    NoteOn = 0x90,
    ControlChange = 0xB0,
    ProgramChange = 0xC0,
    ChannelPressure = 0xD0,
    PitchBend = 0xE0,
};

// The clock counts time in frames, so it needs the sample rate of the real synthesizer. Effects
// would be wasted work, as its output is not heard.
FluidSettings clockSettings(int sampleRate) {
    FluidSettings settings = newFluidSettings();
    fluid_settings_setnum(settings.get(), "synth.sample-rate", sampleRate);
    fluid_settings_setint(settings.get(), "synth.polyphony", 16);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 0);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setint(settings.get(), "player.reset-synth", 0);
    return settings;
}

} // namespace

// Settings, clock and player are each built from the one before and destroyed in reverse. If the
// clock fails, the player stays null and `play` returns false.
MidiFilePlayer::MidiFilePlayer(AudioOutput& output, SynthSource& synth, int channelGroup)
    : m_output(output), m_synth(synth), m_channelGroup(channelGroup),
      m_clockSettings(clockSettings(synth.sampleRate())),
      m_clock(new_fluid_synth(m_clockSettings.get())),
      m_player(m_clock ? new_fluid_player(m_clock.get()) : nullptr) {}

// Detached before silencing, since another turn of the clock could start new notes. This also runs
// after a failed `play`, when nothing was attached.
MidiFilePlayer::~MidiFilePlayer() {
    m_output.detach(*this);
    m_synth.silenceGroup(m_channelGroup);
}

bool MidiFilePlayer::play(const std::filesystem::path& path) {
    if (!m_player || fluid_player_add(m_player.get(), path.c_str()) != FLUID_OK)
        return false;
    const auto forward = [](void* self, fluid_midi_event_t* event) {
        static_cast<MidiFilePlayer*>(self)->perform(event);
        return static_cast<int>(FLUID_OK);
    };
    // Set before the start, so that every event goes to `perform` and none to the clock's own
    // synthesizer.
    fluid_player_set_playback_callback(m_player.get(), forward, this);
    m_synth.resetGroup(m_channelGroup);
    fluid_player_play(m_player.get());
    // One frame is enough to make the player open the file; if it cannot, it is done at once,
    // which the next check detects.
    turnClock(1);
    if (hasEnded())
        return false;
    m_output.attach(*this);
    return true;
}

bool MidiFilePlayer::hasEnded() const {
    return fluid_player_get_status(m_player.get()) == FLUID_PLAYER_DONE;
}

void MidiFilePlayer::mixInto(const AudioBlock& block) noexcept {
    // While suspended the clock stands still, so the file later goes on from the same place.
    if (!m_synth.isSuspended() && !hasEnded())
        turnClock(block.frames);
}

void MidiFilePlayer::turnClock(std::size_t frames) {
    // Without buffers to fill, the call only moves time on by `frames`.
    fluid_synth_process(m_clock.get(), static_cast<int>(frames), 0, nullptr, 0, nullptr);
}

/// System-exclusive messages are left out: a file's reset would reach the live channels too.
void MidiFilePlayer::perform(const fluid_midi_event_t* event) {
    // With sixteen channels to a group, an event on channel 9 for group 2 goes to 2 * 16 + 9 = 41.
    const int channel = m_channelGroup * SynthSource::channelsPerGroup +
                        fluid_midi_event_get_channel(event) % SynthSource::channelsPerGroup;
    // These getters return the event's two parameters whatever its type, so `first` may also be a
    // controller, a program, a pressure or the whole pitch-bend value.
    const int first = fluid_midi_event_get_key(event);
    const int second = fluid_midi_event_get_value(event);
    switch (fluid_midi_event_get_type(event)) {
    case NoteOff:
        m_synth.call(fluid_synth_noteoff, channel, first);
        break;
    case NoteOn:
        m_synth.call(fluid_synth_noteon, channel, first, second);
        break;
    case ControlChange:
        m_synth.call(fluid_synth_cc, channel, first, second);
        break;
    case ProgramChange:
        m_synth.call(fluid_synth_program_change, channel, first);
        break;
    case ChannelPressure:
        m_synth.call(fluid_synth_channel_pressure, channel, first);
        break;
    case PitchBend:
        m_synth.call(fluid_synth_pitch_bend, channel, first);
        break;
    default:
        break;
    }
}

} // namespace virelle
