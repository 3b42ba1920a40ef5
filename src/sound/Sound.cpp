/*
 * Builds the sound objects together in one private struct and wires them to each other and to the
 * core. The public class only hands out references into that struct, so they last as long as the
 * Sound object.
 */
#include "sound/Sound.h"

#include "core/Core.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "engine/audio/AudioChannels.h"
#include "plugins/Plugins.h"
#include "plugins/synth/FluidSynthesizer.h"
#include "sound/SongPreview.h"
#include "sound/SoundManager.h"
#include "sound/TrackPreview.h"
#include "sound/ZBFluidSynth.h"

namespace virelle {

// Members are built in the order of declaration and destroyed in reverse, so each must stand below
// those it is given.
struct Sound::Parts {
    explicit Parts(Core& core) : core(core) {}

    std::optional<Path> chosenSoundFont() const {
        const auto& file = core.settings.soundfontFile;
        return file ? std::optional(file->path) : std::nullopt;
    }

    Core& core;
    AudioChannels audioChannels{*core.platform.audio};
    Synthesizer substitute;
    // In a simulator the wrapper drives a plain Synthesizer instead of the plugin's, so its
    // callers need no case of their own.
    ZBFluidSynth synth{core.platform.system.isSimulator ? substitute : core.plugins.synthesizer,
                       core.platform.folders.resources};
    // The settings are read when the function is called, so a newly chosen SoundFont counts from
    // the next loadSound on.
    SoundManager soundManager{core.platform, synth, audioChannels,
                              [this] { return chosenSoundFont(); }};
    SongPreview songPreview{core, synth};
    TrackPreview trackPreview{core.songLoader, soundManager, synth};
};

// m_parts is declared before the references and so exists when they are bound.
Sound::Sound(Core& core)
    : m_parts(std::make_unique<Parts>(core)), audioChannels(m_parts->audioChannels),
      synth(m_parts->synth), soundManager(m_parts->soundManager), songPreview(m_parts->songPreview),
      trackPreview(m_parts->trackPreview) {}

// Defined here because unique_ptr needs the complete Parts to delete it.
Sound::~Sound() = default;

} // namespace virelle
