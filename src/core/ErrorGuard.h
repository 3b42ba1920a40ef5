#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Signal.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace virelle {

class CrashReporter;
class Log;

/// Keeps an exception in a fragile module from ending the app: it becomes the analytics event
/// "App Error", and the caller carries on with no result. A module guards its entry points:
///
///     void Songbook::show() {
///         m_core.guard.run("Songbook", "show", [&] { ... });
///     }
///
/// What the guarded call only starts, a timer or a request, runs outside the guard.
class ErrorGuard {
public:
    ErrorGuard(CrashReporter& crashReporter, const Log& log);

    /// A call was cut short, so whatever it put up to block the screen must come down.
    Signal<> hideActivityIndicator;

    /// Runs a module's function. Its result, if it has one, comes back as an optional.
    template <typename Function>
    auto run(std::string_view label, std::string_view functionName, Function&& function) {
        using Result = std::invoke_result_t<Function>;
        if constexpr (std::is_void_v<Result>) {
            attempt(std::ref(function),
                    [&](const std::string& error) { report(label, functionName, error); });
        } else {
            std::optional<Result> result;
            run(label, functionName, [&] { result = function(); });
            return result;
        }
    }

    /// Runs the action and says whether it got through; if not, the handler hears why.
    static bool attempt(const Action& action,
                        const std::function<void(const std::string& error)>& handler = {});

    /// Logs an error that was caught elsewhere. The label may be empty.
    void report(std::string_view label, std::string_view functionName, std::string_view error);

    /// The way out of a broken screen: back to the choice of modes.
    void restartApp();

private:
    CrashReporter& m_crashReporter;
    const Log& m_log;
};

} // namespace virelle
