#pragma once

#include "engine/base/Callback.h"

#include <string>
#include <vector>

namespace virelle {

class ErrorGuard;

/// One stage of an animated sequence. It calls `next` when it is over, at once or later.
struct Step {
    /// For the error report.
    const char* name;
    std::function<void(const Action& next)> run;
};

/// Runs the steps one after another, each under the guard, for as long as the owner lives. A step
/// that throws ends the sequence; `onOver` runs either way, so it may safely release a lock.
void runSteps(std::vector<Step> steps, ErrorGuard& guard, const std::string& label,
              const Owner& owner, Action onOver = {});

} // namespace virelle
