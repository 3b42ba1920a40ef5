/*
 * Passes sound requests on to the synthesizer, the effect sounds or the music, the last two
 * sharing one set of audio channels. A flag fixed at construction decides whether notes go to the
 * synthesizer or are played from samples. Start-up is asynchronous: initSoundEngine has to succeed
 * before loadSound can give the synthesizer its SoundFont. Without a synthesizer both steps answer
 * true, so that callers can go through the same sequence.
 */
#include "sound/SoundManager.h"

#include "engine/Platform.h"
#include "engine/audio/AudioChannels.h"
#include "sound/SampledNote.h"
#include "sound/TrackWords.h"
#include "sound/ZBFluidSynth.h"

#include <cmath>

namespace virelle {

// m_hasSynthesizer comes from the same platform flag by which Sound::Parts picks the substitute
// synthesizer; the two choices must stay in agreement.
SoundManager::SoundManager(const Platform& platform, ZBFluidSynth& synth, AudioChannels& channels,
                           ChosenSoundFont chosenSoundFont)
    : m_synth(synth), m_channels(channels), m_chosenSoundFont(std::move(chosenSoundFont)),
      m_hasSynthesizer(!platform.system.isSimulator), m_effects(platform.folders, channels),
      m_music(platform.folders, channels) {}

void SoundManager::initSoundEngine(const Owner& owner, OnResult onResult) {
    // The caller's answer is tied to the caller's owner, while the steps between belong to the
    // synthesizer. Start-up thus goes on even if the caller has gone.
    const Callback<bool> answer(owner, std::move(onResult));
    if (!m_hasSynthesizer) {
        answer(true);
        return;
    }
    m_synth.checkAvailable(m_synth, [&synth = m_synth, answer](bool isAvailable) {
        // If the library is not available, init is not tried and the caller gets false from the
        // first step.
        if (isAvailable)
            synth.init(synth, answer);
        else
            answer(false);
    });
}

void SoundManager::loadSound(const Owner& owner, OnResult onResult, SoundFontChoice choice) {
    if (!m_hasSynthesizer) {
        Callback<bool>(owner, std::move(onResult))(true);
        return;
    }
    // The default file serves in two cases: when it is asked for, and when the settings name none.
    // Its path is relative, so loadSounfont looks for it in the resource folder.
    const auto chosen = choice == SoundFontChoice::Default ? std::nullopt : m_chosenSoundFont();
    m_synth.loadSounfont(chosen.value_or(defaultSoundFont), owner, std::move(onResult));
}

void SoundManager::unloadSound() {
    m_synth.unloadSoundfont();
}

std::vector<int> SoundManager::getListPrograms() {
    return m_synth.getListPrograms();
}

void SoundManager::setTrackPatchAndChannel(const TrackData& tracks) {
    // The melody comes last, so that it keeps its program on a channel that tracks share.
    for (const bool isMelody : {false, true}) {
        for (const auto& [name, track] : tracks) {
            if (track.isMelody == isMelody)
                m_synth.setInstrument(track.channel, track.id);
        }
    }
}

void SoundManager::setMIDITrackChannel(const std::map<std::string, int>& channelsByTrack) {
    for (const auto& [name, channel] : channelsByTrack) {
        // A name that stands for no program leaves its channel as it was.
        if (const auto program = programOfTrack(name))
            m_synth.setInstrument(channel, *program);
    }
}

// The synthesizer gets the velocity unscaled here, whereas playNotebyId applies the track's
// factor. From a sample the note has no set duration.
void SoundManager::playNoteOn(const SongNote& note) {
    if (m_hasSynthesizer)
        m_synth.playNoteOn(note);
    else
        playNotebyId(note, std::nullopt);
}

void SoundManager::playNoteOff(const SongNote& note) {
    m_synth.playNoteOff(note);
}

void SoundManager::addSound(const std::string& name, const SoundLocation& location) {
    m_effects.add(name, location);
}

std::optional<int> SoundManager::playSound(const std::string& name, const EffectOptions& options) {
    return m_effects.play(name, options);
}

// The bare key number is also the name that SampledNote::of gives a pitched note, so the two must
// keep the same form. Only keys in its table of sampled keys are looked up in this way.
void SoundManager::addNoteSoundById(int key, const std::string& folder) {
    addSound(std::to_string(key), {.folder = folder});
}

// The track's loudness is settled on each path separately: by velocity in playNoteWithSoundfont,
// by volume in SampledNote::of.
void SoundManager::playNotebyId(const SongNote& note, std::optional<Milliseconds> duration) {
    if (m_hasSynthesizer) {
        playNoteWithSoundfont(note, duration);
    } else {
        const auto sampled = SampledNote::of(note, duration);
        playSound(sampled.soundName, sampled.options);
    }
}

// Takes the note by value, so that the caller's velocity stays unchanged. On a violin track 101
// becomes 50.5 and then 51, and 1 becomes 0.5 and then 1, which still sounds.
void SoundManager::playNoteWithSoundfont(SongNote note, std::optional<Milliseconds> duration) {
    // Rounded up, because velocity 0 would be a note-off.
    note.velocity =
        static_cast<int>(std::ceil(note.velocity * velocityFactorOfTrack(note.trackName)));
    m_synth.playNote(note, duration);
}

void SoundManager::fadeOut(int channel, Milliseconds time) {
    m_channels.fadeOut(channel, time);
}

void SoundManager::changeBackgroundVolume(double volume) {
    m_channels.setVolume(MusicStreams::channel, volume);
}

// Starts at the first effect channel, so the music keeps its own volume.
void SoundManager::changeEffectVolume(double volume) {
    for (int channel = EffectSounds::firstChannel; channel < AudioChannels::count; ++channel)
        m_channels.setVolume(channel, volume);
}

double SoundManager::getMaxVolume(int channel) const {
    return m_channels.maxVolume(channel);
}

void SoundManager::setMaxVolume(int channel, double volume) {
    m_channels.setMaxVolume(channel, volume);
}

// Counts from 0 and so includes the music channel. Nothing is sent to the synthesizer.
void SoundManager::stopAllChannel() {
    for (int channel = 0; channel < AudioChannels::count; ++channel)
        m_channels.stop(channel);
}

void SoundManager::restoreAllChannel() {
    changeBackgroundVolume(1);
    changeEffectVolume(1);
}

} // namespace virelle
