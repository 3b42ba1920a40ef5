/*
 * Brings the app's services up on a bare scene and then runs launchers by name. start defines and
 * opens the scene; when the scene is entered it calls load, which stores the scene, prepares
 * textures, screen size, user and settings, and finally launches the names from the options. view
 * and addBackdrop build on the stored scene, so they can be used only once load has begun.
 */
#include "screens/harness/Harness.h"

#include "core/Core.h"
#include "core/Device.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/display/Rectangle.h"
#include "engine/scene/SceneAdapter.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/account/User.h"
#include "online/firebase/Database.h"
#include "screens/Services.h"
#include "screens/harness/HarnessScene.h"
#include "screens/harness/Launchers.h"
#include "screens/harness/ServiceRequests.h"
#include "ui/Ui.h"
#include "ui/layout/Align.h"

namespace virelle {

namespace {

constexpr Color darkBlue{0, 0.2, 0.4};

Path languageFolderOf(const Services& services, const HarnessOptions& options) {
    return options.languageFolder.empty() ? services.platform.folders.resources / "lang"
                                          : options.languageFolder;
}

} // namespace

// The options are moved into m_options before the language folder is read from there. This relies
// on m_options being declared ahead of m_languageFiles in the class.
Harness::Harness(Services& services, HarnessOptions options)
    : m_services(services), m_options(std::move(options)),
      m_languageFiles(languageFolderOf(services, m_options),
                      [this](const std::string& line) { debug(line); }) {}

void Harness::start() {
    scenes().define(sceneName, [this] { return std::make_unique<HarnessScene>(*this); });
    scenes().openScene(sceneName);
}

void Harness::load(Scene& scene) {
    // Has to come first, since launchers reach the scene through view(), which dereferences this
    // pointer.
    m_scene = &scene;
    for (const char* atlas : TextureManager::appAtlases)
        m_services.ui.textureManager.loadAtlas(atlas);
    const Size size = runtime().contentSize();
    device().obtainScreenSize({.contentWidth = size.width, .contentHeight = size.height});
    m_services.online.user.load();
    m_services.core.settings.loadSettings();
    // The developer's own deployment may give the harness the database's secret.
    if (const std::string& secret = m_services.platform.deployment.harness.databaseSecret;
        !secret.empty())
        m_services.online.firebase.database().useSecret(secret);
    m_languageFiles.editLanguageKey();
    requests().sendBackendProbe();
    // The launchers come last so that they find atlases, user and settings loaded; they run in the
    // given order, and a repeated name runs again.
    for (const std::string& name : m_options.launchers)
        launch(name);
}

void Harness::launch(std::string_view name) {
    // An unknown name does nothing and leaves no line in the log.
    if (const Launcher* launcher = findLauncher(name)) {
        print("launch", name);
        launcher->run(*this);
    }
}

ServiceRequests Harness::requests() const {
    return {m_services.platform.deployment, m_services.platform.network, *this,
            [this](const std::string& line) { debug(line); }};
}

Group& Harness::view() const {
    return m_scene->view();
}

// Each call adds another sheet to the view, so a later backdrop does not reuse an earlier one.
Group& Harness::addBackdrop() const {
    Group& sheet = view().add<Group>();
    sheet.add<Rectangle>(Rectangle::covering(screenBounds(), darkBlue));
    return sheet;
}

void Harness::debug(const std::string& line) const {
    m_services.platform.log.debug(line);
}

} // namespace virelle
