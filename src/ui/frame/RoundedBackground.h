#pragma once

#include "engine/display/Group.h"

namespace virelle {

/// A bar with a shaped right end. Its origin is the middle of its left edge.
class RoundedBackground : public Group {
public:
    struct Options {
        double width = 0;
        double height = 0;
        Color color;
        /// In place of the colour.
        std::optional<Gradient> gradient;
    };

    explicit RoundedBackground(const Options& options);
};

} // namespace virelle
