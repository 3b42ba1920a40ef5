#pragma once

#include "engine/base/Callback.h"
#include "engine/graphics/Picture.h"
#include "engine/scene/Scene.h"
#include "plugins/push/PushPayload.h"

namespace virelle {

class Splash;
struct Services;

/// The first scene: it carries out the start-up, step by step, behind the splash.
class LoadingScene : public Scene {
public:
    /// `openFirstScene` replaces the usual way on, to the last mode.
    explicit LoadingScene(Services& services, Action openFirstScene = {});

private:
    void sceneCreated(const SceneEvent&) override;
    void sceneEntered(const SceneEvent&) override;
    void sceneWillExit(const SceneEvent&) override;
    void sceneExited(const SceneEvent&) override;

    void initNotification();
    void initAnalytics();
    void loadSettings();
    void loadTextures(std::size_t nextAtlas);
    void loadSound();
    void loadSoundFont();
    void showFatalDialog();
    void finishStartUp();
    void selectLanguage();
    void gotoGamePlay();

    Services& m_services;
    Action m_openFirstScene;
    Handle<Splash> m_splash;
    /// Decoded while the splash shows, or the first scene would stall on it as it slides in.
    Picture m_hall;
    std::optional<PushPayload> m_notification;
    Milliseconds m_sceneEnteredTime{0};
};

} // namespace virelle
