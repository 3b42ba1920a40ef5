/*
 * Gives each numbered channel at most one ClipVoice, which attaches itself to the shared output
 * and mixes there on its own. A voice that has ended stays in its channel, counted as silent,
 * until the channel is stopped or played again. Volumes belong to the channel, so a new voice
 * starts with them.
 */
#include "engine/audio/AudioChannels.h"

#include <algorithm>

namespace virelle {

AudioChannels::AudioChannels(AudioOutput& output) : m_output(output) {}

std::optional<int> AudioChannels::findFreeChannel(int first) const {
    for (int channel = first; channel < count; ++channel) {
        if (!isPlaying(channel))
            return channel;
    }
    return std::nullopt;
}

bool AudioChannels::isPlaying(int channel) const {
    return at(channel).voice && !at(channel).voice->hasEnded();
}

void AudioChannels::play(int channel, std::shared_ptr<const AudioClip> clip,
                         const ClipOptions& options) {
    // Destroys the old voice first, which detaches it from the output before the new one takes a
    // place there.
    stop(channel);
    at(channel).voice =
        std::make_unique<ClipVoice>(m_output, clip, options, at(channel).heardVolume());
    clipStarted.emit(*clip);
}

void AudioChannels::stop(int channel) {
    at(channel).voice.reset();
}

void AudioChannels::rewind(int channel) {
    if (isPlaying(channel))
        at(channel).voice->rewind();
}

void AudioChannels::fadeOut(int channel, Milliseconds time) {
    if (isPlaying(channel))
        at(channel).voice->fadeOut(time);
}

void AudioChannels::setVolume(int channel, double volume) {
    at(channel).volume = std::clamp(volume, 0.0, 1.0);
    at(channel).applyVolume();
}

void AudioChannels::setMaxVolume(int channel, double volume) {
    at(channel).maxVolume = std::clamp(volume, 0.0, 1.0);
    at(channel).applyVolume();
}

double AudioChannels::maxVolume(int channel) const {
    return at(channel).maxVolume;
}

AudioChannels::Channel& AudioChannels::at(int channel) {
    // A negative number becomes a huge index, so it throws std::out_of_range just as 32 does.
    return m_channels.at(static_cast<std::size_t>(channel));
}

const AudioChannels::Channel& AudioChannels::at(int channel) const {
    return m_channels.at(static_cast<std::size_t>(channel));
}

// With a volume of 0.8 and a maximum of 0.5, 0.5 is heard; raising the maximum to 1 brings back
// 0.8.
double AudioChannels::Channel::heardVolume() const {
    return std::min(volume, maxVolume);
}

void AudioChannels::Channel::applyVolume() {
    if (voice)
        voice->setVolume(heardVolume());
}

} // namespace virelle
