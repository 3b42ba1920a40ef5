#pragma once

#include <chrono>

namespace virelle {

/// A span of time, or a moment counted from the app's start. Fractional, because musical time is.
using Milliseconds = std::chrono::duration<double, std::milli>;

using namespace std::chrono_literals;

} // namespace virelle
