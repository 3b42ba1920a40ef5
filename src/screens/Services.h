#pragma once

namespace virelle {

class Plugins;
class SceneHooks;
class Ui;
struct Platform;

/// All that a screen may use, handed to every scene by reference. It outlives every scene and
/// every display object. A part that needs little takes just the bundle or service that it needs.
struct Services {
    Platform& platform;
    Plugins& plugins;
    Ui& ui;
    SceneHooks& sceneHooks;
};

} // namespace virelle
