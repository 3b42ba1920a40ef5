/*
 * Carries a library scene through its one visit: creation builds the backdrop, the publisher and
 * the subclass's contents, leaving stops the preview, and the end drops the scene unless it is
 * kept. `inFocus` spans the time between, and `perform` runs nothing outside it.
 */
#include "screens/songbook/library/LibraryScene.h"

#include "core/Core.h"
#include "core/ErrorGuard.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "screens/Services.h"
#include "screens/play/PlayProtocol.h"
#include "screens/songbook/SongPublisher.h"
#include "screens/songbook/SongbookBackdrop.h"

namespace virelle {

LibraryScene::LibraryScene(Services& services, Milliseconds returnTime)
    : m_services(services), m_returnTime(returnTime) {}

// Defaulted here because `unique_ptr` needs the complete `SongPublisher` to delete it.
LibraryScene::~LibraryScene() = default;

void LibraryScene::perform(const char* operation, const Action& action) {
    if (inFocus)
        m_services.core.guard.run(name(), operation, action);
}

void LibraryScene::backToPreviousScene(PlayParams params) {
    scenes().openScene(
        m_previousScene,
        {.effect = SceneEffect::SlideRight, .time = m_returnTime, .params = std::move(params)});
}

void LibraryScene::performUploadSong(const SongRecord& song) {
    perform("performUploadSong", [&] { m_publisher->performUploadSong(song); });
}

void LibraryScene::sceneCreated(const SceneEvent& event) {
    // Set first, or `perform` would skip `createContents` and leave the screen empty.
    inFocus = true;
    view().add<SongbookBackdrop>();
    m_publisher = std::make_unique<SongPublisher>(m_services, view());
    m_publisher->onLogin.connect(*this, [this] { onLogin(); });
    perform("createContents", [&] { createContents(event); });
}

void LibraryScene::sceneWillExit(const SceneEvent&) {
    // Must run before `inFocus` falls, or `perform` would skip it and the preview would play on.
    perform("stopPreview", [this] { stopPreview(); });
    inFocus = false;
}

void LibraryScene::sceneExited(const SceneEvent&) {
    dropUnlessKept();
}

void LibraryScene::onLogin() const {
    // The cast gives null if the previous scene is not found or is no `PlayProtocol`; the login is
    // then not passed on.
    if (auto* game = dynamic_cast<PlayProtocol*>(scenes().findScene(m_previousScene)))
        game->onLogin();
}

} // namespace virelle
