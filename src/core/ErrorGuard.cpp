/*
 * Turns exceptions from guarded calls into a debug line and an analytics event. `run` goes through
 * `attempt`, whose handler calls `report`; errors caught elsewhere enter at `report`.
 */
#include "core/ErrorGuard.h"

#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "engine/system/Log.h"
#include "plugins/analytics/CrashReporter.h"

namespace virelle {

ErrorGuard::ErrorGuard(CrashReporter& crashReporter, const Log& log)
    : m_crashReporter(crashReporter), m_log(log) {}

// Only types derived from std::exception are caught; anything else passes through. The handler
// runs inside the catch block, so an exception of its own reaches the caller.
bool ErrorGuard::attempt(const Action& action,
                         const std::function<void(const std::string&)>& handler) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        if (handler)
            handler(error.what());
        return false;
    }
}

void ErrorGuard::report(std::string_view label, std::string_view functionName,
                        std::string_view error) {
    // For "Songbook" and "show", the message starts "Songbook: show: " and the action is "Songbook
    // - show". An empty label drops its separator too.
    const auto labelled = [&](const char* separator) {
        return (label.empty() ? "" : std::string(label) + separator).append(functionName);
    };
    const std::string message = labelled(": ").append(": ").append(error);
    m_log.debug("ERROR: " + message);
    m_crashReporter.logEvent("App Error", {{"Action", labelled(" - ")}, {"Message", message}});
    hideActivityIndicator.emit();
}

void ErrorGuard::restartApp() {
    hideActivityIndicator.emit();
    if (scenes().currentSceneName() != sceneNames::selectMode)
        scenes().openScene(sceneNames::selectMode, {.effect = SceneEffect::Fade, .time = 2s});
}

} // namespace virelle
