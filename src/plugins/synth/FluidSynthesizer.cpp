/*
 * Plays live notes and MIDI files through one shared SynthSource. Live calls pass through `send`,
 * which confines them to the first channels, while each file gets a MidiFilePlayer on a channel
 * group of its own. `fluidInit` has to succeed first; without a source nothing sounds, and the
 * operations that return a result report failure or an empty list. Events on `performed` tell what
 * was asked for, so notes, loads and file starts are announced even if they fail.
 */
#include "plugins/synth/FluidSynthesizer.h"

#include "plugins/synth/private/MidiFilePlayer.h"
#include "plugins/synth/private/SynthSource.h"

#include <algorithm>

namespace virelle {
namespace {

using Type = SynthesizerEvent::Type;

/// Opening a pipe or a device could wait for ever.
bool isPlainFile(const std::filesystem::path& path) {
    // With an error code the check answers false for a missing or unreachable path instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

FluidSynthesizer::FluidSynthesizer(AudioOutput& output) : m_output(output) {}

// Defaulted here, where the player and source types are complete, as their unique pointers need.
// Members go in reverse order of declaration, so the players end before the source they play into.
FluidSynthesizer::~FluidSynthesizer() = default;

bool FluidSynthesizer::fluidInit(int sampleRate) {
    // A repeated call keeps the source it finds, so a new sample rate takes effect only after
    // `fluidQuit`.
    if (!m_source)
        m_source = SynthSource::create(m_output, sampleRate);
    // A suspension asked for while there was no source is caught up on here.
    if (m_source)
        m_source->setSuspended(m_isSuspended);
    return m_source != nullptr;
}

void FluidSynthesizer::fluidSuspend() {
    m_isSuspended = true;
    if (m_source)
        m_source->setSuspended(true);
}

void FluidSynthesizer::fluidResume() {
    m_isSuspended = false;
    if (m_source)
        m_source->setSuspended(false);
}

void FluidSynthesizer::fluidQuit() {
    // Players first: each one silences its channel group in the source as it is destroyed.
    m_playbacks.clear();
    m_source.reset();
}

std::optional<int> FluidSynthesizer::fluidSfLoad(const std::filesystem::path& path,
                                                 bool resetPrograms) {
    performed.emit({.type = Type::LoadSoundFont, .path = path});
    // Checked first, because FluidSynth would go on to try the file as every other format it knows.
    if (!m_source || !isPlainFile(path) || !fluid_is_soundfont(path.c_str()))
        return std::nullopt;
    const int id = m_source->call(fluid_synth_sfload, path.c_str(), resetPrograms);
    // FluidSynth reports a failed load as -1, which becomes an empty result.
    return id > 0 ? std::optional(id) : std::nullopt;
}

void FluidSynthesizer::fluidSfUnload(int soundFont) {
    constexpr int allChannels = -1;
    if (!m_source)
        return;
    // A sounding note would keep the SoundFont's samples in memory.
    m_source->call(fluid_synth_all_sounds_off, allChannels);
    // The last argument makes the channels choose their presets anew, so that none keeps one from
    // the font that goes.
    m_source->call(fluid_synth_sfunload, soundFont, true);
}

std::vector<int> FluidSynthesizer::fluidGetListPrograms(int soundFont) {
    std::vector<int> programs;
    for (const SoundFontPreset& preset : fluidGetListPresets(soundFont)) {
        // Presets outside bank 0 are skipped: a font with bank 0 program 5, bank 128 program 0 and
        // bank 0 program 2 yields 2, 5.
        if (preset.bank == 0)
            programs.push_back(preset.program);
    }
    std::sort(programs.begin(), programs.end());
    return programs;
}

std::vector<SoundFontPreset> FluidSynthesizer::fluidGetListPresets(int soundFont) {
    fluid_sfont_t* font =
        m_source ? m_source->call(fluid_synth_get_sfont_by_id, soundFont) : nullptr;
    // Reached both without a source and with an id that no loaded font has.
    if (!font)
        return {};
    std::vector<SoundFontPreset> presets;
    // The font itself keeps the position of the iteration, so it has to be rewound before each
    // pass.
    fluid_sfont_iteration_start(font);
    while (fluid_preset_t* preset = fluid_sfont_iteration_next(font)) {
        // The name is copied into a string, so the list stays valid after the font is unloaded.
        presets.push_back({fluid_preset_get_banknum(preset), fluid_preset_get_num(preset),
                           fluid_preset_get_name(preset)});
    }
    return presets;
}

template <typename Function, typename... Values>
bool FluidSynthesizer::send(Function function, int channel, Values... values) {
    // Higher channels belong to the groups that files play on. With sixteen to a group, 15 is the
    // last live channel, and 16 is refused before it can disturb a file.
    const bool isLiveChannel = channel >= 0 && channel < SynthSource::channelsPerGroup;
    return m_source && isLiveChannel && m_source->call(function, channel, values...) == FLUID_OK;
}

void FluidSynthesizer::fluidNoteOn(int channel, int key, int velocity) {
    send(fluid_synth_noteon, channel, key, velocity);
    performed.emit({Type::NoteOn, channel, key, velocity});
}

void FluidSynthesizer::fluidNoteOff(int channel, int key) {
    send(fluid_synth_noteoff, channel, key);
    performed.emit({Type::NoteOff, channel, key});
}

void FluidSynthesizer::fluidControlChange(int channel, int controller, int value) {
    send(fluid_synth_cc, channel, controller, value);
    performed.emit({Type::Control, channel, controller, value});
}

void FluidSynthesizer::fluidProgramChange(int channel, int program) {
    send(fluid_synth_program_change, channel, program);
    performed.emit({Type::Program, channel, program});
}

bool FluidSynthesizer::fluidProgramSelect(int channel, int soundFont, int bank, int program) {
    // Unlike the note, control and program change calls, this one and those below emit no event;
    // the caller learns the outcome from the result.
    return send(fluid_synth_program_select, channel, soundFont, bank, program);
}

bool FluidSynthesizer::fluidChannelPressure(int channel, int value) {
    return send(fluid_synth_channel_pressure, channel, value);
}

bool FluidSynthesizer::fluidPitchBend(int channel, int value) {
    return send(fluid_synth_pitch_bend, channel, value);
}

bool FluidSynthesizer::fluidPitchWheelSensitivity(int channel, int semitones) {
    return send(fluid_synth_pitch_wheel_sens, channel, semitones);
}

std::optional<PlayerReference> FluidSynthesizer::fluidPlay(const std::filesystem::path& path) {
    performed.emit({.type = Type::PlayFile, .path = path});
    if (!m_source || !isPlainFile(path))
        return std::nullopt;

    const int group = takeChannelGroup();
    auto player = std::make_unique<MidiFilePlayer>(m_output, *m_source, group);
    // On failure the new player is destroyed on return, and no reference number is used up.
    if (!player->play(path))
        return std::nullopt;
    // Counts up from 1 and is not reset by `fluidQuit`, so a stale reference cannot match a later
    // file.
    const PlayerReference reference{++m_lastReference};
    m_playbacks.push_back({reference, path, group, std::move(player)});
    return reference;
}

void FluidSynthesizer::stopMusicPlayer(PlayerReference reference) {
    const auto playback =
        std::find_if(m_playbacks.begin(), m_playbacks.end(),
                     [&](const Playback& it) { return it.reference == reference; });
    // A file that was already stopped or cleared away is ignored, without an event.
    if (playback == m_playbacks.end())
        return;
    // Copied because erasing destroys the entry, and the event goes out only after the player has
    // gone.
    const std::filesystem::path path = playback->path;
    m_playbacks.erase(playback);
    performed.emit({.type = Type::StopFile, .path = path});
}

/// A group of channels that no file plays on. If there is none, the oldest file gives way.
int FluidSynthesizer::takeChannelGroup() {
    // Files that ran to their end stay listed until the next file starts, and leave here without a
    // StopFile event.
    std::erase_if(m_playbacks, [](const Playback& it) { return it.player->hasEnded(); });
    if (m_playbacks.size() == SynthSource::fileGroupCount)
        stopMusicPlayer(m_playbacks.front().reference);

    // Finds the lowest free group: with files on the first and third file groups, it stops at the
    // second. At least one group is free by now, so the search stays within the file groups.
    int group = SynthSource::liveGroup + 1;
    const auto playsOnGroup = [&](const Playback& it) { return it.channelGroup == group; };
    while (std::any_of(m_playbacks.begin(), m_playbacks.end(), playsOnGroup))
        ++group;
    return group;
}

} // namespace virelle
