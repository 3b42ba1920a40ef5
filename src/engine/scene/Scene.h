#pragma once

#include "engine/display/Group.h"

#include <any>

namespace virelle {

class Scene;

/// What a scene is told at each turn of its life.
struct SceneEvent {
    /// What the opener passed: the parameter struct of that scene, or nothing.
    std::any params;
    /// For an overlay, the scene underneath.
    Scene* parent = nullptr;

    /// Null when the opener passed none.
    template <typename Params>
    const Params* paramsAs() const {
        return std::any_cast<Params>(&params);
    }
};

/// One screen of the app, made by its factory when its name is first opened. It builds its view
/// in `sceneCreated`, and as a rule calls `dropUnlessKept` once it is left.
class Scene : public Owner {
public:
    /// While set, the back key does nothing.
    bool lockBack = false;
    /// While set, the scene stays when it is left, because somebody means to come back to it.
    bool doNotRemoveScene = false;
    /// Set by the scene itself while it is on screen, for its late callbacks.
    bool inFocus = false;

    /// For the app's hooks: each comes just before the scene's own handler.
    Signal<const SceneEvent&> entered;
    Signal<> uncovered;

    const std::string& name() const { return m_name; }
    /// All that the scene shows. It is there from `sceneCreated` to `sceneDestroyed`.
    Group& view() const { return *m_view; }

    /// Answers the back key, and says whether it is consumed.
    virtual bool onKeyEvent() { return true; }

protected:
    virtual void sceneCreated(const SceneEvent&) {}
    virtual void sceneWillEnter(const SceneEvent&) {}
    virtual void sceneEntered(const SceneEvent&) {}
    virtual void sceneWillExit(const SceneEvent&) {}
    virtual void sceneExited(const SceneEvent&) {}
    virtual void sceneDestroyed(const SceneEvent&) {}
    /// The overlay above this scene has gone.
    virtual void overlayClosed() {}

    /// Drops the scene, unless `doNotRemoveScene` is set.
    void dropUnlessKept();

private:
    friend class SceneAdapter;

    std::string m_name;
    Handle<Group> m_view;
};

} // namespace virelle
