#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Time.h"
#include "engine/scene/Scene.h"

#include <memory>

namespace virelle {

class SongPublisher;
struct PlayParams;
struct Services;
struct SongRecord;

/// What the scenes about the player's own files share: a play scene opens one, it can publish a
/// file, and it leads back to that play scene. It is built for one visit, and deaf to the back key.
class LibraryScene : public Scene {
public:
    ~LibraryScene() override;

protected:
    /// `returnTime` is how long the slide back takes.
    LibraryScene(Services& services, Milliseconds returnTime);

    /// Builds the screen over the backdrop, and calls `setPreviousScene`.
    virtual void createContents(const SceneEvent& event) = 0;
    virtual void stopPreview() = 0;

    Services& services() const { return m_services; }
    void setPreviousScene(std::string name) { m_previousScene = std::move(name); }
    /// Runs an operation under the error guard, unless the scene is being left: a button acts a
    /// moment after its release, by when another may have been first.
    void perform(const char* operation, const Action& action);
    void backToPreviousScene(PlayParams params);
    void performUploadSong(const SongRecord& song);

private:
    void sceneCreated(const SceneEvent& event) final;
    void sceneWillExit(const SceneEvent& event) final;
    void sceneExited(const SceneEvent& event) final;

    void onLogin() const;

    Services& m_services;
    Milliseconds m_returnTime;
    std::string m_previousScene;
    std::unique_ptr<SongPublisher> m_publisher;
};

} // namespace virelle
