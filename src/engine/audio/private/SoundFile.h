#pragma once

#include <sndfile.h>

#include <memory>

namespace virelle {

struct SoundFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

/// Owns a file opened with libsndfile.
using SoundFile = std::unique_ptr<SNDFILE, SoundFileCloser>;

} // namespace virelle
