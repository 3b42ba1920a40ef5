#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Scene.h"

#include <map>

namespace virelle {

enum class SceneEffect { None, Fade, SlideLeft, SlideRight, SlideUp, SlideDown };

struct SceneOptions {
    SceneEffect effect = SceneEffect::None;
    Milliseconds time{500};
    std::any params;
};

/// Keeps one current scene and at most one overlay above it, and changes them by name.
///
/// A change asked for during another is recorded and made when that one is over. New touches are
/// held off while a change runs.
class SceneAdapter : public Owner {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;
    enum class Role { Current, Overlay };

    SceneAdapter(Group& stage, Size screen);
    ~SceneAdapter() override;

    /// A scene was made and has had no event yet. A hook connects to the scene's signals here, and
    /// so applies to the scenes made after it was installed.
    Signal<Scene&> sceneMade;

    void define(const std::string& name, Factory factory);
    bool isDefined(const std::string& name) const { return m_factories.contains(name); }

    /// Closes any overlay first. Opening the current scene leaves and enters it, with no effect.
    void openScene(const std::string& name, SceneOptions options = {});
    /// An overlay is modal: no touch reaches the scene under it. It is dropped when it closes.
    void openOverlay(const std::string& name, SceneOptions options = {});
    void closeOverlay(SceneEffect effect = SceneEffect::None, Milliseconds time = 500ms);
    bool isChanging() const { return m_isChanging; }

    /// Forgets the scene, so that the next opening makes a new one. A scene that is on screen goes
    /// once it has been left.
    void dropScene(const std::string& name);
    /// Removes only the view of a scene that is not on screen.
    void dropSceneView(const std::string& name);
    void dropHiddenScenes();

    /// From the start of a change on, this is the scene being entered. Empty before the first.
    std::string currentSceneName() const;
    std::optional<std::string> sceneNameOf(Role role) const;
    Scene* findScene(const std::string& name) const;
    Scene* currentScene() const { return m_current.get(); }
    Scene* overlay() const { return m_overlay.get(); }
    /// The current scene, when it implements that interface.
    template <typename Interface>
    Interface* currentAs() const {
        return dynamic_cast<Interface*>(currentScene());
    }

    /// Values that any scene may read.
    void setVariable(const std::string& name, std::any value);
    std::any getVariable(const std::string& name) const;

private:
    friend class Runtime;

    void request(Action change);
    void finishChange();
    void changeScene(const std::string& name, const SceneOptions& options);
    void showOverlay(const std::string& name, const SceneOptions& options);
    void hideOverlay(SceneEffect effect, Milliseconds time);
    Scene& prepare(const std::string& name, Group& layer, const SceneEvent& event);
    void completeEntry(Scene& scene, const SceneEvent& event);
    void completeExit(Scene& scene, const SceneEvent& event);
    void play(SceneEffect effect, Milliseconds time, Scene* leaving, Scene* entering, Action done);
    bool isOnScreen(const Scene& scene) const;
    void destroyView(Scene& scene);
    void clear();

    Size m_screen;
    Group& m_sceneLayer;
    DisplayObject& m_overlayShield;
    Group& m_overlayLayer;
    DisplayObject& m_changeShield;
    std::map<std::string, Factory> m_factories;
    std::map<std::string, std::unique_ptr<Scene>> m_scenes;
    std::map<std::string, std::any> m_variables;
    Handle<Scene> m_current;
    Handle<Scene> m_overlay;
    Handle<Scene> m_leaving;
    std::vector<std::string> m_dropWhenLeft;
    std::vector<Action> m_waiting;
    bool m_isChanging = false;
};

} // namespace virelle
