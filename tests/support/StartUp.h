#pragma once

#include "app/AppOptions.h"

#include <any>

namespace virelle {
struct Services;
struct SettingValues;
} // namespace virelle

// Ways to steer the app's start-up. The last two come between building the App and starting it.

namespace virelle::test {

/// The built resources, and every other folder below `root`.
AppOptions optionsIn(const Path& root, const ScreenInfo& screen);

/// Makes that scene follow the splash. An empty name leaves the choice to the app.
void endStartUpIn(Services& services, const std::string& scene, const std::any& params = {});

/// Gives the publisher's mail and the store, social and testers' pages an address.
void nameEveryAddress(AppOptions& options);

/// Stores settings in which the language page has been answered, with that change.
void presetSettings(Services& services, const std::function<void(SettingValues&)>& change);

} // namespace virelle::test
