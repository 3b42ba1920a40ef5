/*
 * Passes the scene's name to `dropScene`, which waits while it is on screen.
 */
#include "engine/scene/Scene.h"

#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"

namespace virelle {

void Scene::dropUnlessKept() {
    if (!doNotRemoveScene)
        scenes().dropScene(m_name);
}

} // namespace virelle
