#pragma once

#include "music/LoadedSong.h"
#include "sound/EffectSounds.h"
#include "sound/MusicStreams.h"

namespace virelle {

class ZBFluidSynth;
struct Platform;

/// Which SoundFont to load.
enum class SoundFontChoice { FromSettings, Default };

/// The sound facade: it starts the synthesizer, loads the chosen SoundFont, gives a song's tracks
/// their programs and plays effect sounds. In a simulator it answers for the synthesizer itself.
///
///     soundManager.setTrackPatchAndChannel(song.track_data);
///     soundManager.playSound("star_gain");
class SoundManager {
public:
    using OnResult = std::function<void(bool ok)>;
    /// The path of the SoundFont that the player chose, if any.
    using ChosenSoundFont = std::function<std::optional<Path>()>;

    static constexpr std::string_view defaultSoundFont = "default.sf2";

    SoundManager(const Platform& platform, ZBFluidSynth& synth, AudioChannels& channels,
                 ChosenSoundFont chosenSoundFont);

    void initSoundEngine(const Owner& owner, OnResult onResult);
    void loadSound(const Owner& owner, OnResult onResult,
                   SoundFontChoice choice = SoundFontChoice::FromSettings);
    void unloadSound();
    std::vector<int> getListPrograms();

    void setTrackPatchAndChannel(const TrackData& tracks);
    /// Gives each channel the program that its track's name stands for.
    void setMIDITrackChannel(const std::map<std::string, int>& channelsByTrack);

    void playNoteOn(const SongNote& note);
    void playNoteOff(const SongNote& note);

    /// Loads the effect sound `name`.ogg, once.
    void addSound(const std::string& name, const SoundLocation& location = {});
    /// The channel used; nothing when no sound of that name is loaded.
    std::optional<int> playSound(const std::string& name, const EffectOptions& options = {});

    /// Loads the sample of a key, for playing notes without the synthesizer.
    void addNoteSoundById(int key, const std::string& folder);
    /// Plays a note with the synthesizer or, without one, from its sample.
    void playNotebyId(const SongNote& note, std::optional<Milliseconds> duration);
    /// Plays a note at the loudness that suits its track.
    void playNoteWithSoundfont(SongNote note, std::optional<Milliseconds> duration);

    MusicStreams& music() { return m_music; }

    void fadeOut(int channel, Milliseconds time = 1s);
    void changeBackgroundVolume(double volume);
    void changeEffectVolume(double volume);
    double getMaxVolume(int channel) const;
    void setMaxVolume(int channel, double volume);
    void stopAllChannel();
    /// Gives every channel its full volume back.
    void restoreAllChannel();

private:
    ZBFluidSynth& m_synth;
    AudioChannels& m_channels;
    ChosenSoundFont m_chosenSoundFont;
    const bool m_hasSynthesizer;
    EffectSounds m_effects;
    MusicStreams m_music;
};

} // namespace virelle
