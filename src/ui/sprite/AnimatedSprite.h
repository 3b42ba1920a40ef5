#pragma once

#include "engine/display/AnimatedImage.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

/// An animation of a loaded atlas, fitted like a Sprite. It stands still until it is played.
///
///     row.add<AnimatedSprite>({.name = "preview_anim", .height = 20 * dp}).play();
class AnimatedSprite : public AnimatedImage {
public:
    using Options = Sprite::Options;

    /// What the caller wants otherwise than the animation table has it.
    struct Timing {
        std::optional<Milliseconds> time;
        std::optional<int> loopCount;
    };

    explicit AnimatedSprite(const Options& options, const Timing& timing = {});
};

} // namespace virelle
