#pragma once

#include <filesystem>
#include <memory>
#include <vector>

namespace virelle {

/// A sound file, decoded whole so that the audio thread only has to read it.
struct AudioClip {
    /// Null when the file is missing or holds no sound.
    static std::shared_ptr<const AudioClip> load(const std::filesystem::path& path);

    std::filesystem::path path;
    int sampleRate = 0;
    std::vector<float> left;
    std::vector<float> right;
};

} // namespace virelle
