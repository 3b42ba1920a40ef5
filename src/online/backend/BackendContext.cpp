/*
 * Shows one fixed error dialog over the current scene, and does nothing while no scene has a name
 * or the loading scene is up.
 */
#include "online/backend/BackendContext.h"

#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "ui/dialog/Dialog.h"

namespace virelle {

void BackendContext::showErrorDialog() const {
    const std::string scene = scenes().currentSceneName();
    if (scene.empty() || scene == sceneNames::loadingScene)
        return;
    dialog.show({.title = "Error",
                 .body = "An error occurred while processing your request",
                 .buttons = {"OK"}});
}

} // namespace virelle
