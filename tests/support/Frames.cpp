/*
 * Advances the clock, then runs a frame, so 255 ms takes 26 frames, the last after 5 ms.
 */
#include "support/Frames.h"

#include "engine/Runtime.h"

namespace virelle::test {

void runFrames(Milliseconds duration) {
    constexpr Milliseconds frameTime = 10ms;
    for (Milliseconds left = duration; left > 0ms; left -= frameTime) {
        runtime().advance(std::min(left, frameTime));
        runtime().frame();
    }
}

} // namespace virelle::test
