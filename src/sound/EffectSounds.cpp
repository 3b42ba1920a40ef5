/*
 * Keeps loaded clips by name and plays them on channels from firstChannel up. For each sound, play
 * asks takeChannel for a channel, which also drops the record of what ran there, and then adds the
 * new sound at the end of m_started. So the list stays ordered by age, with one entry a channel.
 */
#include "sound/EffectSounds.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioChannels.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Folders.h"

#include <algorithm>

namespace virelle {
namespace {

constexpr Milliseconds fadeTime = 1s;

} // namespace

Path SoundLocation::pathOf(const std::string& name, const Folders& folders) const {
    return (fromDocuments ? folders.documents : folders.resources / "sfx" / folder) /
           (name + ".ogg");
}

EffectSounds::EffectSounds(const Folders& folders, AudioChannels& channels)
    : m_folders(folders), m_channels(channels) {}

void EffectSounds::add(const std::string& name, const SoundLocation& location) {
    if (m_sounds.contains(name))
        return;
    // A clip that fails to load is not stored, so a later add tries again.
    if (auto clip = AudioClip::load(location.pathOf(name, m_folders)))
        m_sounds.emplace(name, std::move(clip));
}

std::optional<int> EffectSounds::play(const std::string& name, const EffectOptions& options) {
    const auto sound = m_sounds.find(name);
    if (sound == m_sounds.end())
        return std::nullopt;

    const int channel = takeChannel();
    ClipOptions clipOptions{.rate = options.rate};
    Timer fade;
    if (options.duration) {
        // With a duration of 2 s the clip runs for 3 s, and the fade fills the last one.
        clipOptions.duration = *options.duration + fadeTime;
        fade = timers().after(*options.duration, *this,
                              [this, channel] { m_channels.fadeOut(channel, fadeTime); });
    }
    m_channels.setVolume(channel, options.volume);
    m_channels.play(channel, sound->second, clipOptions);
    m_started.push_back({channel, fade});
    return channel;
}

int EffectSounds::takeChannel() {
    // Used only when no channel is free; the list starts with the effect that began first.
    const int oldest = m_started.empty() ? firstChannel : m_started.front().channel;
    const int channel = m_channels.findFreeChannel(firstChannel).value_or(oldest);
    const auto previous = std::find_if(m_started.begin(), m_started.end(),
                                       [&](const Playing& it) { return it.channel == channel; });
    if (previous != m_started.end()) {
        // Its fade would otherwise hit the sound that follows it.
        previous->fade.cancel();
        m_started.erase(previous);
    }
    return channel;
}

} // namespace virelle
