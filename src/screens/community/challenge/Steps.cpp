/*
 * Chains the steps by callbacks: each step is handed a `next` that starts the one after it, and
 * the Run shared by those callbacks keeps the steps alive meanwhile.
 */
#include "screens/community/challenge/Steps.h"

#include "core/ErrorGuard.h"

#include <memory>

namespace virelle {

namespace {

struct Run {
    std::vector<Step> steps;
    ErrorGuard& guard;
    std::string label;
    Lifeline owner;
    Action onOver;
};

void runFrom(const std::shared_ptr<const Run>& run, std::size_t index) {
    // Checked again at each `next`: once the owner is gone, the call ends here and `onOver` is not
    // run.
    if (!run->owner.isAlive())
        return;
    if (index == run->steps.size())
        return runIfSet(run->onOver);

    const Step& step = run->steps[index];
    const auto hasStarted = run->guard.run(run->label, step.name, [&] {
        step.run([run, index] { runFrom(run, index + 1); });
        return true;
    });
    if (!hasStarted)
        runIfSet(run->onOver);
}

} // namespace

void runSteps(std::vector<Step> steps, ErrorGuard& guard, const std::string& label,
              const Owner& owner, Action onOver) {
    runFrom(std::make_shared<const Run>(
                Run{std::move(steps), guard, label, owner.lifeline(), std::move(onOver)}),
            0);
}

} // namespace virelle
