/*
 * Runs the harness's load on the first entry only.
 */
#include "screens/harness/HarnessScene.h"

#include "screens/harness/Harness.h"

namespace virelle {

void HarnessScene::sceneEntered(const SceneEvent&) {
    // The flag is set before load runs, so entering again cannot repeat it.
    if (!std::exchange(m_isLoaded, true))
        m_harness.load(*this);
}

} // namespace virelle
