/*
 * Opens the first scene after start-up and keeps the last play mode in the settings. Reads of that
 * mode go through `lastMode`, which replaces a missing or unknown value with playFun.
 */
#include "core/SceneManager.h"

#include "core/Device.h"
#include "core/RuntimeState.h"
#include "core/SceneNames.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"

namespace virelle {

namespace {

bool isPlayMode(const std::string& name) {
    return name == sceneNames::playFun || name == sceneNames::playWithNotes ||
           name == sceneNames::playWithNotesTablet || name == sceneNames::playWithChords;
}

} // namespace

SceneManager::SceneManager(ApplicationSettings& settings, RuntimeState& state)
    : m_settings(settings), m_state(state) {}

void SceneManager::goToLastModeOnStart() {
    // The exchange clears the flag as it reads it, so one notification opens the challenge once
    // and later calls go to the last mode.
    if (!std::exchange(m_state.gotoChallengeScene, false)) {
        enterLastMode();
        return;
    }
    m_state.gotoChallengeFrom = "From Notification";
    gotoChallengeScene.emit(sceneNames::playFun);
}

void SceneManager::enterLastMode() {
    scenes().openScene(lastMode(), {.effect = SceneEffect::SlideUp, .time = 200ms});
}

void SceneManager::saveLastMode(const std::string& sceneName) {
    // An unchanged mode is not written again.
    if (sceneName == lastMode())
        return;
    m_settings.lastMode = sceneName;
    m_settings.saveSettings();
}

std::string SceneManager::getPlaynoteSceneName() {
    constexpr double tabletInches = 6.5;
    // An unknown size counts as 0 inches and gets the ordinary scene.
    return device().getScreenSizeInInch().value_or(0) >= tabletInches
               ? sceneNames::playWithNotesTablet
               : sceneNames::playWithNotes;
}

// The reference points into the settings, so it changes with the next assignment to lastMode.
const std::string& SceneManager::lastMode() {
    if (!isPlayMode(m_settings.lastMode.value_or("")))
        m_settings.lastMode = sceneNames::playFun;
    return *m_settings.lastMode;
}

} // namespace virelle
