#pragma once

#include "engine/base/Signal.h"

#include <string>

namespace virelle {

class ApplicationSettings;
struct RuntimeState;

/// Chooses the scene that follows the splash, and remembers the play mode for the next launch.
class SceneManager {
public:
    SceneManager(ApplicationSettings& settings, RuntimeState& state);

    /// The daily challenge is to be opened; with the scene to return to from there.
    Signal<const std::string&> gotoChallengeScene;

    /// Opens the daily challenge when a notification asked for it, else the last mode.
    void goToLastModeOnStart();
    void enterLastMode();
    /// Called by each play scene, with its own name, when it is entered.
    void saveLastMode(const std::string& sceneName);

    /// The play-with-notes scene that suits the size of the screen.
    static std::string getPlaynoteSceneName();

private:
    const std::string& lastMode();

    ApplicationSettings& m_settings;
    RuntimeState& m_state;
};

} // namespace virelle
