/*
 * Wraps the synthesizer plugin and keeps what later calls need: the id of the loaded SoundFont,
 * the MIDI player started last and the start-up flags. The start-up steps belong in the order
 * checkAvailable, init, loadSounfont, and share one retry helper that runs on timers, so their
 * answers mostly come after the call has returned. Notes, by contrast, go straight to the plugin,
 * and a timed note leaves its note-off to a timer.
 */
#include "sound/ZBFluidSynth.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Files.h"

namespace virelle {

ZBFluidSynth::ZBFluidSynth(Synthesizer& plugin, Path resourceFolder)
    : m_plugin(plugin), m_resourceFolder(std::move(resourceFolder)) {
    runtime().system.connect(*this, [this](SystemEvent event) {
        if (event == SystemEvent::ApplicationSuspend)
            suspend();
        else if (event == SystemEvent::ApplicationResume)
            resume();
    });
}

void ZBFluidSynth::checkAvailable(const Owner& owner, OnResult onResult) {
    const Callback<bool> answer(owner, std::move(onResult));
    m_isAvailable = m_plugin.isAvailable();
    // A library that is there already is answered for at once; otherwise each try attempts to load
    // it and records the outcome in m_isAvailable.
    if (m_isAvailable)
        answer(true);
    else
        retry([this] { return m_isAvailable = m_plugin.tryLoadLibs(); }, answer);
}

void ZBFluidSynth::init(const Owner& owner, OnResult onResult) {
    const auto start = [this] {
        const bool hasStarted = m_plugin.fluidInit(audioSampleRate);
        // Once a start has succeeded, the flag stays true even if a later one fails.
        m_inited = m_inited || hasStarted;
        return hasStarted;
    };
    retry(start, {owner, std::move(onResult)});
}

void ZBFluidSynth::loadSounfont(const Path& file, const Owner& owner, OnResult onResult) {
    const Callback<bool> answer(owner, std::move(onResult));
    // Joining with an absolute path yields that path alone, so such a file is taken as it is. Only
    // relative ones are checked for existence; for the others the plugin's load decides.
    const Path path = m_resourceFolder / file;
    if (file.is_relative() && !isFile(path)) {
        answer(false);
        return;
    }
    const auto load = [this, path] {
        // Each try overwrites the stored id, and a failed one leaves it empty. To release the
        // former SoundFont, call unloadSoundfont before loading.
        m_resultLoad = m_plugin.fluidSfLoad(path, true);
        return m_resultLoad.has_value();
    };
    retry(load, answer);
}

// The first try waits as well: with three tries they run about 100, 200 and 300 ms after the call,
// and false is answered only after the last. The step and the answer are copied into the timer's
// function, because the caller's frame is gone by then.
void ZBFluidSynth::retry(std::function<bool()> step, Callback<bool> answer, int triesLeft) {
    timers().after(100ms, *this, [=, this] {
        const bool ok = step();
        if (ok || triesLeft == 1)
            answer(ok);
        else
            retry(step, answer, triesLeft - 1);
    });
}

void ZBFluidSynth::reInit() {
    m_plugin.tryLoadLibs();
}

void ZBFluidSynth::suspend() {
    m_plugin.fluidSuspend();
}

void ZBFluidSynth::resume() {
    m_plugin.fluidResume();
}

void ZBFluidSynth::quit() {
    m_plugin.fluidQuit();
}

void ZBFluidSynth::unloadSoundfont() {
    if (m_resultLoad)
        m_plugin.fluidSfUnload(*m_resultLoad);
    // With the id cleared, a second unload does nothing and the lists come back empty.
    m_resultLoad.reset();
}

std::vector<int> ZBFluidSynth::getListPrograms() {
    return m_resultLoad ? m_plugin.fluidGetListPrograms(*m_resultLoad) : std::vector<int>();
}

std::vector<SoundFontPreset> ZBFluidSynth::getListPresets() {
    return m_resultLoad ? m_plugin.fluidGetListPresets(*m_resultLoad)
                        : std::vector<SoundFontPreset>();
}

void ZBFluidSynth::setInstrument(int channel, int program) {
    m_plugin.fluidProgramChange(channel, program);
}

bool ZBFluidSynth::setProgramSelect(int channel, int soundFont, int bank, int program) {
    return m_plugin.fluidProgramSelect(channel, soundFont, bank, program);
}

bool ZBFluidSynth::setChannelPressure(int channel, int value) {
    return m_plugin.fluidChannelPressure(channel, value);
}

bool ZBFluidSynth::setPitchBend(int channel, int value) {
    return m_plugin.fluidPitchBend(channel, value);
}

bool ZBFluidSynth::setPitchWheelSensitivity(int channel, int semitones) {
    return m_plugin.fluidPitchWheelSensitivity(channel, semitones);
}

Timer ZBFluidSynth::playNote(const SongNote& note, std::optional<Milliseconds> duration) {
    playNoteOn(note);
    // Without a duration the note sounds until playNoteOff is called for it, and the returned
    // timer is empty.
    if (!duration)
        return {};
    // The note is copied, since the caller's may no longer exist when the timer fires. The timer's
    // owner is this object, not the caller.
    return timers().after(*duration, *this, [this, note] { playNoteOff(note); });
}

void ZBFluidSynth::playNoteOn(const SongNote& note) {
    m_plugin.fluidNoteOn(note.channel, note.pitch, note.velocity);
}

// The pedal belongs to the channel, not to the note, so lifting it also releases other notes that
// it alone was holding there.
void ZBFluidSynth::playNoteOff(const SongNote& note) {
    // With the pedal down the note would not end.
    m_plugin.fluidControlChange(note.channel, CONTROL_SUSTAIN, 0);
    m_plugin.fluidNoteOff(note.channel, note.pitch);
}

std::optional<PlayerReference> ZBFluidSynth::playMIDI(const Path& file) {
    // Only the player started last is remembered. An absolute path, such as that of a downloaded
    // song, is not changed by the resource folder.
    m_playingReference = m_plugin.fluidPlay(m_resourceFolder / file);
    return m_playingReference;
}

void ZBFluidSynth::stopMusicPlayer(std::optional<PlayerReference> reference) {
    // A given reference goes before the remembered one; with neither, the plugin is not called.
    if (const auto player = reference ? reference : m_playingReference)
        m_plugin.stopMusicPlayer(*player);
    m_playingReference.reset();
}

} // namespace virelle
