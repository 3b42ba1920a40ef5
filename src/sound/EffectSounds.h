#pragma once

#include "engine/base/Time.h"
#include "engine/io/Files.h"
#include "engine/time/Timers.h"

#include <map>
#include <memory>
#include <vector>

namespace virelle {

class AudioChannels;
struct AudioClip;
struct Folders;

/// Where a sound file lies.
struct SoundLocation {
    /// A folder under "sfx/" in the resource folder.
    std::string folder;
    /// Directly in the documents folder instead.
    bool fromDocuments = false;

    /// The Ogg file of that name.
    Path pathOf(const std::string& name, const Folders& folders) const;
};

struct EffectOptions {
    /// From 0 to 1.
    double volume = 1;
    /// After this long the sound fades out, over a second.
    std::optional<Milliseconds> duration;
    /// A factor on speed and pitch.
    double rate = 1;
};

/// The short sounds of the interface, loaded by name and played on the channels above the music's.
class EffectSounds : public Owner {
public:
    static constexpr int firstChannel = 1;

    EffectSounds(const Folders& folders, AudioChannels& channels);

    /// Loads the sound, unless one of that name is loaded already.
    void add(const std::string& name, const SoundLocation& location);
    /// The channel used; nothing when no sound of that name is loaded. With all channels busy, the
    /// oldest effect gives way.
    std::optional<int> play(const std::string& name, const EffectOptions& options);

private:
    struct Playing {
        int channel = 0;
        Timer fade;
    };

    int takeChannel();

    const Folders& m_folders;
    AudioChannels& m_channels;
    std::map<std::string, std::shared_ptr<const AudioClip>> m_sounds;
    /// The last effect of each channel, oldest first.
    std::vector<Playing> m_started;
};

} // namespace virelle
