#pragma once

#include "engine/base/Time.h"

namespace virelle::test {

/// Runs the current runtime on for that long, with a frame every 10 ms.
void runFrames(Milliseconds duration);

} // namespace virelle::test
