#pragma once

#include "engine/base/Callback.h"
#include "engine/time/Timers.h"
#include "music/Instrument.h"
#include "music/SongNote.h"
#include "plugins/synth/Synthesizer.h"

namespace virelle {

/// The app's only door to the SoundFont synthesizer. It adds retries to the three start-up steps,
/// ends timed notes, and follows the app into suspension and back.
///
///     Timer noteOff = synth.playNote(note, song.ticksToTime(note.duration, tempo));
///     const auto preview = synth.playMIDI("songs/minuet.rmid");
class ZBFluidSynth : public Owner {
public:
    using OnResult = std::function<void(bool ok)>;

    static constexpr int PROGRAM_PIANO = 0;
    static constexpr int PROGRAM_GUITAR = 24;
    static constexpr int PROGRAM_VIOLIN = instrumentPrograms.violin;
    static constexpr int PROGRAM_SYNTH = 51;

    static constexpr int CONTROL_MOD_WHELL = 1;
    static constexpr int CONTROL_VOLUME = 7;
    static constexpr int CONTROL_PAN = 10;
    static constexpr int CONTROL_SUSTAIN = 64;
    static constexpr int CONTROL_REVERB = 91;
    static constexpr int CONTROL_TREMOLO = 92;
    static constexpr int CONTROL_CHORUS = 93;
    static constexpr int CONTROL_DETUNE = 94;
    static constexpr int CONTROL_PHASER = 95;

    ZBFluidSynth(Synthesizer& plugin, std::filesystem::path resourceFolder);

    // The start-up steps. Each makes up to three tries, 100 ms apart, and answers once.

    void checkAvailable(const Owner& owner, OnResult onResult);
    void init(const Owner& owner, OnResult onResult);
    /// A relative path names a file in the resource folder; if that is missing, the answer is false
    /// at once. The SoundFont loaded before is not unloaded.
    void loadSounfont(const std::filesystem::path& file, const Owner& owner, OnResult onResult);

    bool isAvailable() const { return m_isAvailable; }
    bool inited() const { return m_inited; }
    void reInit();
    void suspend();
    void resume();
    void quit();

    void unloadSoundfont();
    std::vector<int> getListPrograms();
    std::vector<SoundFontPreset> getListPresets();

    void setInstrument(int channel, int program);
    void setChannelInstrument(int channel, int program) { setInstrument(channel, program); }
    bool setProgramSelect(int channel, int soundFont, int bank, int program);
    bool setChannelPressure(int channel, int value);
    bool setPitchBend(int channel, int value);
    bool setPitchWheelSensitivity(int channel, int semitones);

    /// Sounds a note and ends it after the duration, even if the caller has gone by then. The timer
    /// is that of the note-off: cancelling it leaves the note sounding.
    Timer playNote(const SongNote& note, std::optional<Milliseconds> duration);
    void playNoteOn(const SongNote& note);
    void playNoteOff(const SongNote& note);

    /// Plays a whole MIDI file; a relative path names one in the resource folder.
    std::optional<PlayerReference> playMIDI(const std::filesystem::path& file);
    /// Stops that player, or without a reference the one started last.
    void stopMusicPlayer(std::optional<PlayerReference> reference = std::nullopt);

private:
    void retry(std::function<bool()> step, Callback<bool> answer, int triesLeft = 3);

    Synthesizer& m_plugin;
    std::filesystem::path m_resourceFolder;
    bool m_isAvailable = false;
    bool m_inited = false;
    std::optional<int> m_resultLoad;
    std::optional<PlayerReference> m_playingReference;
};

} // namespace virelle
