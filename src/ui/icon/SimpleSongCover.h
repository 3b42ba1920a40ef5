#pragma once

#include "engine/display/Group.h"

namespace virelle {

/// The cover of a song that has no picture of its own.
class SimpleSongCover : public Group {
public:
    struct Options {
        /// The square's side, in place of 53 dp.
        std::optional<double> size;
    };

    explicit SimpleSongCover(const Options& options = {});
};

} // namespace virelle
