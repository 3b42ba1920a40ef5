/*
 * Decodes a sound file block by block into separate left and right samples, at the file's own
 * rate; ClipVoice evens out the rate as it plays.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/private/SoundFile.h"

namespace virelle {

std::shared_ptr<const AudioClip> AudioClip::load(const std::filesystem::path& path) {
    SF_INFO format{};
    const SoundFile file(sf_open(path.c_str(), SFM_READ, &format));
    if (!file)
        return nullptr;

    // The length in the header is not trusted: the file is read until it ends.
    constexpr sf_count_t framesPerRead = 4096;
    auto clip = std::make_shared<AudioClip>(AudioClip{path, format.samplerate});
    // A mono file gives both sides the same samples; of more than two channels, the first two are
    // kept.
    const int rightChannel = format.channels > 1 ? 1 : 0;
    // Reads are counted in frames, so a stereo buffer needs 8192 floats.
    std::vector<float> samples(static_cast<std::size_t>(framesPerRead * format.channels));
    while (const sf_count_t frames = sf_readf_float(file.get(), samples.data(), framesPerRead)) {
        for (sf_count_t frame = 0; frame < frames; ++frame) {
            const float* channels = samples.data() + frame * format.channels;
            clip->left.push_back(channels[0]);
            clip->right.push_back(channels[rightChannel]);
        }
    }
    return clip->left.empty() ? nullptr : clip;
}

} // namespace virelle
