#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace virelle {

/// Stands for one started MIDI file player. It stays harmless after that player has gone.
enum class PlayerReference : int {};

struct SoundFontPreset {
    int bank = 0;
    int program = 0;
    std::string name;
};

/// The operations of the SoundFont synthesizer plug-in, on the MIDI channels 0 to 15.
///
/// As it stands this class is the substitute for hosts without a synthesizer: it reads as
/// available, and every operation does nothing and fails. FluidSynthesizer is the one that sounds.
class Synthesizer {
public:
    Synthesizer() = default;
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;
    virtual ~Synthesizer() = default;

    virtual bool isAvailable() const { return true; }
    virtual bool tryLoadLibs() { return isAvailable(); }

    virtual bool fluidInit(int /*sampleRate*/) { return false; }
    /// Holds all sound, files included, where it is until `fluidResume`.
    virtual void fluidSuspend() {}
    virtual void fluidResume() {}
    virtual void fluidQuit() {}

    /// The id of the loaded SoundFont, above 0.
    virtual std::optional<int> fluidSfLoad(const std::filesystem::path&, bool /*resetPrograms*/) {
        return std::nullopt;
    }
    virtual void fluidSfUnload(int /*soundFont*/) {}
    /// The programs that a program change can select, ascending.
    virtual std::vector<int> fluidGetListPrograms(int /*soundFont*/) { return {}; }
    virtual std::vector<SoundFontPreset> fluidGetListPresets(int /*soundFont*/) { return {}; }

    virtual void fluidNoteOn(int /*channel*/, int /*key*/, int /*velocity*/) {}
    virtual void fluidNoteOff(int /*channel*/, int /*key*/) {}
    virtual void fluidControlChange(int /*channel*/, int /*controller*/, int /*value*/) {}
    virtual void fluidProgramChange(int /*channel*/, int /*program*/) {}
    virtual bool fluidProgramSelect(int /*channel*/, int /*soundFont*/, int /*bank*/,
                                    int /*program*/) {
        return false;
    }
    virtual bool fluidChannelPressure(int /*channel*/, int /*value*/) { return false; }
    virtual bool fluidPitchBend(int /*channel*/, int /*value*/) { return false; }
    virtual bool fluidPitchWheelSensitivity(int /*channel*/, int /*semitones*/) { return false; }

    /// Starts playing a MIDI file; nothing when it cannot be read.
    virtual std::optional<PlayerReference> fluidPlay(const std::filesystem::path&) {
        return std::nullopt;
    }
    virtual void stopMusicPlayer(PlayerReference) {}
};

} // namespace virelle
