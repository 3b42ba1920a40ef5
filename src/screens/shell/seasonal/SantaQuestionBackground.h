#pragma once

#include "engine/display/Group.h"

namespace virelle {

/// A speech bubble at Christmas: Santa at its left and a rounded body filling the rest of the
/// width, 40 dp tall. Its origin is the left end of the line it stands on. It takes no touches.
///
///     auto& bubble = card.add<SantaQuestionBackground>({.width = 300 * dp});
class SantaQuestionBackground : public Group {
public:
    struct Options {
        /// With Santa; it must be wider than his picture.
        double width = 0;
    };

    explicit SantaQuestionBackground(const Options& options);
};

} // namespace virelle
