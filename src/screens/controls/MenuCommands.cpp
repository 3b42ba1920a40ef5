/*
 * Decides which menu actions this deployment can offer and carries out those that need nothing
 * from the host. The control panel asks isAvailable while building its grid and perform after it
 * has closed. The private methods pass the work on to the scene manager, the rate reminder or the
 * platform's URL opener, and those for feedback, the social page and testers also log an event.
 */
#include "screens/controls/MenuCommands.h"

#include "core/Core.h"
#include "core/RuntimeState.h"
#include "core/SceneManager.h"
#include "core/SceneNames.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/Services.h"
#include "screens/controls/MenuData.h"
#include "screens/shell/RateReminder.h"

namespace virelle {

bool MenuCommands::isAvailable(MenuAction action) const {
    const Deployment& deployment = m_services.platform.deployment;
    switch (action) {
    case MenuAction::RateNReviewApp:
        return !deployment.links.storePage.empty();
    case MenuAction::SendFeedback:
        return !deployment.publisher.supportEmail.empty();
    case MenuAction::LikeFacebook:
        // Either address is enough, since likeFacebook hands over both.
        return !deployment.links.socialPage.empty() || !deployment.links.socialPageInApp.empty();
    case MenuAction::JoinTester:
        return !deployment.links.testers.empty();
    // An action that depends on no address is available, so a new one that does needs its own case
    // above.
    default:
        return true;
    }
}

// True means that the action was taken on here, not that it succeeded. Availability is not checked
// again.
bool MenuCommands::perform(MenuAction action) const {
    switch (action) {
    case MenuAction::GoBackToSelectMode:
        scenes().openScene(sceneNames::selectMode, {.effect = SceneEffect::Fade, .time = 500ms});
        return true;
    case MenuAction::EnterDailyChallenge:
        enterDailyChallenge();
        return true;
    case MenuAction::RateNReviewApp:
        rateNReviewApp();
        return true;
    case MenuAction::SendFeedback:
        sendFeedback();
        return true;
    case MenuAction::LikeFacebook:
        likeFacebook();
        return true;
    case MenuAction::JoinTester:
        joinTester();
        return true;
    // Left to the caller, which passes the action on to the host.
    default:
        return false;
    }
}

void MenuCommands::enterDailyChallenge() const {
    // Set before the signal goes out, so that a listener already finds where the request came
    // from.
    m_services.core.state.gotoChallengeFrom = "From ControlPanel";
    m_services.core.sceneManager.gotoChallengeScene.emit(scenes().currentSceneName());
}

void MenuCommands::rateNReviewApp() const {
    m_services.rateReminder.gotoRateSite();
}

void MenuCommands::sendFeedback() const {
    const Platform& platform = m_services.platform;
    platform.urlOpener.composeMail(
        {.to = platform.deployment.publisher.supportEmail, .subject = "Violin Virelle Feedback"});
    m_services.plugins.crashReporter.logEvent("Send Feedback");
}

void MenuCommands::likeFacebook() const {
    const Platform& platform = m_services.platform;
    // The in-app address comes first and the page second, so the order states the preference. One
    // of the two may be empty.
    platform.urlOpener.openFirstOf(
        {platform.deployment.links.socialPageInApp, platform.deployment.links.socialPage});
    m_services.plugins.crashReporter.logEvent("Like Facebook");
}

void MenuCommands::joinTester() const {
    m_services.platform.urlOpener.open(m_services.platform.deployment.links.testers);
    m_services.plugins.crashReporter.logEvent("Join Testers");
}

} // namespace virelle
