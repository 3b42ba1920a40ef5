#pragma once

#include "engine/scene/Scene.h"

namespace virelle {

class Harness;

/// An empty scene under whatever the harness opens, so that popups find one to lock.
class HarnessScene : public Scene {
public:
    explicit HarnessScene(Harness& harness) : m_harness(harness) {}

private:
    void sceneEntered(const SceneEvent& event) override;

    Harness& m_harness;
    bool m_isLoaded = false;
};

} // namespace virelle
