/*
 * Opens the daily challenge scene, loading the standings first if there are none. Requests come by
 * the scene manager's signal or from the invitation's play button, and both go through
 * gotoChallengeScene. The invitation is shown on the popup queue's signal and reports back to the
 * queue when it hides.
 */
#include "screens/community/challenge/DailyChallengeBridge.h"

#include "core/Core.h"
#include "core/RuntimeState.h"
#include "core/SceneManager.h"
#include "core/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/community/ChallengeStandings.h"
#include "screens/SceneParams.h"
#include "screens/community/challenge/PopupTopChallenge.h"
#include "screens/shell/QueuePopup.h"
#include "ui/Ui.h"

namespace virelle {

namespace {

// A play scene is marked to be kept, because the challenge scene looks up its previous scene by
// name to update it. The way back is the given scene, else the current one, else the play scene if
// there is no current one.
void openChallengeScene(const std::optional<std::string>& previousScene) {
    Scene* current = scenes().currentScene();
    if (current && current->name() == sceneNames::playFun)
        current->doNotRemoveScene = true;
    const std::string wayBack =
        previousScene.value_or(current ? current->name() : sceneNames::playFun);
    scenes().openScene(sceneNames::dailyChallengeResult,
                       {.effect = SceneEffect::SlideLeft,
                        .time = 300ms,
                        .params = DailyChallengeParams{.previousScene = wayBack}});
}

} // namespace

DailyChallengeBridge::DailyChallengeBridge(Core& core, Online& online, QueuePopup& queuePopup)
    : m_core(core), m_online(online), m_queuePopup(queuePopup) {
    core.sceneManager.gotoChallengeScene.connect(
        *this, [this](const std::string& previousScene) { gotoChallengeScene(previousScene); });
    queuePopup.showInvitation.connect(*this, [this] { showInvitation(); });
}

void DailyChallengeBridge::gotoChallengeScene(const std::optional<std::string>& previousScene) {
    if (m_online.challenge.nowChallengeHighScore)
        return openChallengeScene(previousScene);

    m_online.ui.dialog.showActivityIndicator("Please wait...");
    // The callback carries no result, so success is read from whether the standings are there now.
    // The scene's name is captured by value, since the reference may not last until the reply.
    m_online.parseCloud.getNowChallengeHighScore(*this, [this, previousScene] {
        m_online.ui.dialog.hideActivityIndicator();
        if (m_online.challenge.nowChallengeHighScore)
            openChallengeScene(previousScene);
        else
            showError();
    });
}

void DailyChallengeBridge::showInvitation() {
    // The back key passes through it to the scene, whose quit dialog must not open beneath it.
    auto& invitation = scenes().currentScene()->view().add<PopupTopChallenge>(m_core, m_online);
    invitation.playSong.connect(*this, [this] {
        // Set before the scene opens, so that the origin is already known there.
        m_core.state.gotoChallengeFrom = "From Dialog";
        gotoChallengeScene(sceneNames::playFun);
    });
    // The queue showed the popup, so it has to hear when the popup is gone.
    invitation.onHidePopup.connect(*this, [this] { m_queuePopup.onHidePopup(); });
    invitation.show();
}

// On the splash the answer leads on into the last mode; elsewhere the message lies over a scene
// that the player can go on using.
void DailyChallengeBridge::showError() {
    const Dialog::Message message{.title = "Error",
                                  .body = "An error occurred while processing your request",
                                  .buttons = {"OK"}};
    Dialog& dialog = m_online.ui.dialog;
    // The splash is no place to stay, and an alert answers even when the back key dismisses it.
    if (scenes().currentSceneName() == sceneNames::loadingScene)
        dialog.showAlert(message, *this, [this](auto) { m_core.sceneManager.enterLastMode(); });
    else
        dialog.show(message);
}

} // namespace virelle
