#pragma once

#include <memory>

namespace virelle {

class AudioChannels;
class Core;
class SongPreview;
class SoundManager;
class TrackPreview;
class ZBFluidSynth;

/// Everything that makes a sound. The synthesizer is mute until start-up has run the sound
/// manager's `initSoundEngine` and `loadSound`.
class Sound {
    struct Parts;
    std::unique_ptr<Parts> m_parts;

public:
    explicit Sound(Core& core);
    ~Sound();

    AudioChannels& audioChannels;
    ZBFluidSynth& synth;
    SoundManager& soundManager;
    SongPreview& songPreview;
    TrackPreview& trackPreview;
};

} // namespace virelle
