#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace virelle {

class Harness;

/// One thing that a developer can open or run by name from the harness.
struct Launcher {
    std::string_view name;
    void (*run)(Harness&);
};

/// Those that open popups, scenes, widgets, the small checks, the catalogue's checks, the
/// language and request tools, the further screens and the checks of song files.
std::vector<Launcher> popupLaunchers();
std::vector<Launcher> sceneLaunchers();
std::vector<Launcher> widgetLaunchers();
std::vector<Launcher> checkLaunchers();
std::vector<Launcher> catalogueLaunchers();
std::vector<Launcher> toolLaunchers();
/// Calls into the backend and the realtime database with the deployment's fixtures.
std::vector<Launcher> facadeLaunchers();
std::vector<Launcher> showcaseLaunchers();
std::vector<Launcher> fileCheckLaunchers();

/// All of them, in that order.
std::span<const Launcher> launchers();
const Launcher* findLauncher(std::string_view name);

} // namespace virelle
