/*
 * Connects to the scene system's `sceneMade` signal, so that each new scene gets its handlers
 * before it is entered. Entering a scene and uncovering it both lead to the same `screenShown`
 * signal, which passes on the scene's name.
 */
#include "screens/shell/SceneHooks.h"

#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "plugins/analytics/AnalyticsClient.h"

namespace virelle {

void SceneHooks::installScreenViews(AnalyticsClient& analytics) {
    screenShown.connect(*this,
                        [&analytics](const std::string& name) { analytics.logScreenView(name); });
    scenes().sceneMade.connect(*this, [this](Scene& scene) {
        const auto announce = [this, &scene](auto&&...) { screenShown.emit(scene.name()); };
        scene.entered.connect(*this, announce);
        scene.uncovered.connect(*this, announce);
    });
}

void SceneHooks::installLockRelease() {
    scenes().sceneMade.connect(*this, [this](Scene& scene) {
        scene.entered.connect(*this, [&scene](const SceneEvent&) { scene.lockBack = false; });
    });
}

} // namespace virelle
