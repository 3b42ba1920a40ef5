#include "support/StartUp.h"

#include "core/Core.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "screens/Services.h"
#include "screens/shell/LoadingScene.h"

namespace virelle::test {

AppOptions optionsIn(const Path& root, const ScreenInfo& screen) {
    return {.platform = {.folders = {.resources = Folders::standard().resources,
                                     .documents = root / "documents",
                                     .temporary = root / "temporary",
                                     .storage = root / "storage"},
                         .system = {.screen = screen, .deviceId = "test device"}},
            .credentials = std::make_shared<MemoryCredentialStore>()};
}

void endStartUpIn(Services& services, const std::string& scene, const std::any& params) {
    if (scene.empty())
        return;
    const Action open = [scene, params] { scenes().openScene(scene, {.params = params}); };
    scenes().define("LoadingScene",
                    [&services, open] { return std::make_unique<LoadingScene>(services, open); });
}

void presetSettings(Services& services, const std::function<void(SettingValues&)>& change) {
    ApplicationSettings& settings = services.core.settings;
    settings.loadSettings();
    settings.showLanguagePopup = true;
    if (change)
        change(settings);
    settings.saveSettings();
}

void nameEveryAddress(AppOptions& options) {
    Deployment& deployment = options.platform.deployment;
    deployment.publisher.supportEmail = "help@example.org";
    deployment.links = {.storePage = "https://example.org/store",
                        .socialPage = "https://example.org/social",
                        .testers = "https://example.org/testers"};
}

} // namespace virelle::test
