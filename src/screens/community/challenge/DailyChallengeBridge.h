#pragma once

#include "engine/base/Owner.h"

#include <optional>
#include <string>

namespace virelle {

class Core;
class Online;
class QueuePopup;

/// Leads into the daily challenge: from the control panel or a notification, which ask through the
/// scene manager, and from the invitation, which it shows when the popup queue says so.
class DailyChallengeBridge : public Owner {
public:
    DailyChallengeBridge(Core& core, Online& online, QueuePopup& queuePopup);

    /// Opens the challenge once its standings are at hand, or tells that they are out of reach. The
    /// way back leads to `previousScene`: by default, the current scene.
    void gotoChallengeScene(const std::optional<std::string>& previousScene = {});

private:
    void showInvitation();
    void showError();

    Core& m_core;
    Online& m_online;
    QueuePopup& m_queuePopup;
};

} // namespace virelle
