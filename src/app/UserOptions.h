#pragma once

#include "app/AppOptions.h"
#include "engine/graphics/Geometry.h"

namespace virelle {

class CommandLine;
struct Display;

/// The options that the app and its driver share, as they were typed.
struct UserOptions {
    ScreenInfo device = ScreenInfo::phone();
    std::optional<Size> size;
    std::optional<double> dpi;
    bool isFullscreen = false;
    std::optional<Path> documents;
    std::optional<Path> storage;
    std::optional<Path> deployment;
    std::optional<std::string> locale;
    std::optional<PushPayload> notification;
    std::optional<int> audioBufferFrames;
    bool debugMode = false;
    /// The developer harness, and the launchers that it runs after its start.
    bool isHarness = false;
    std::vector<std::string> launchers;

    /// Lets the command line fill these options in.
    void declareIn(CommandLine& commandLine);

    /// Completes them with this machine's facts and folders. Throws SetupError for a deployment
    /// file that cannot be used.
    AppOptions resolve() const;
    /// The same for a window, whose content has as many pixels as the display gives it.
    AppOptions resolve(const Display& display) const;
};

/// The name of a launcher of the harness, as typed; a UsageError that lists them all if none has
/// it.
std::string launcherNamed(const std::string& name);

} // namespace virelle
