/*
 * Builds an animated image from a copy of the atlas's sequences, so that a changed timing stays
 * with this sprite.
 */
#include "ui/sprite/AnimatedSprite.h"

namespace virelle {

namespace {

std::vector<Sequence> retimed(std::vector<Sequence> sequences,
                              const AnimatedSprite::Timing& timing) {
    for (auto& sequence : sequences) {
        // An unset field keeps each sequence's own value.
        sequence.time = timing.time.value_or(sequence.time);
        sequence.loopCount = timing.loopCount.value_or(sequence.loopCount);
    }
    return sequences;
}

} // namespace

AnimatedSprite::AnimatedSprite(const Options& options, const Timing& timing)
    : AnimatedImage(retimed(spriteSequences(options.name), timing)) {
    fitImage(*this, options);
}

} // namespace virelle
