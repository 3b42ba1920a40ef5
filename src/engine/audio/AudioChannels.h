#pragma once

#include "engine/audio/ClipVoice.h"
#include "engine/base/Signal.h"

#include <array>

namespace virelle {

/// The channels on which effect sounds and music play, numbered from 0. Each plays one clip at a
/// time and keeps its volume from one clip to the next.
class AudioChannels {
public:
    static constexpr int count = 32;

    explicit AudioChannels(AudioOutput& output);

    Signal<const AudioClip&> clipStarted;

    /// The lowest silent channel from `first` upwards.
    std::optional<int> findFreeChannel(int first) const;
    bool isPlaying(int channel) const;

    /// Replaces whatever the channel plays.
    void play(int channel, std::shared_ptr<const AudioClip> clip, const ClipOptions& options = {});
    void stop(int channel);
    void rewind(int channel);
    void fadeOut(int channel, Milliseconds time);

    /// From 0 to 1. What is heard is the lesser of the volume and the maximum volume.
    void setVolume(int channel, double volume);
    void setMaxVolume(int channel, double volume);
    double maxVolume(int channel) const;

private:
    struct Channel {
        std::unique_ptr<ClipVoice> voice;
        double volume = 1;
        double maxVolume = 1;

        double heardVolume() const;
        void applyVolume();
    };

    Channel& at(int channel);
    const Channel& at(int channel) const;

    AudioOutput& m_output;
    std::array<Channel, count> m_channels;
};

} // namespace virelle
