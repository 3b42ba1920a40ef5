/*
 * Grants a run's experience on construction, and prepares callbacks that grant it again to an
 * account signed in to later, once per account.
 */
#include "screens/fun/result/RunReward.h"

#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/User.h"
#include "ui/Ui.h"

namespace virelle {

// The level is worked out before `updateExp` runs below, so it excludes this run.
RunReward::RunReward(Online& online, int exp, std::optional<int> expBefore)
    : m_online(online), m_exp(exp),
      m_levelBefore(getUserLevel(expBefore.value_or(online.user.getExp()))),
      m_grantedTo(std::make_shared<Accounts>(Accounts{online.user.getUid()})) {
    if (!expBefore)
        online.parseCloud.updateExp(exp);
}

Callback<> RunReward::carryOver(OnSignedIn onSignedIn) const {
    // A sign-in always replaces the local total, even when the two happen to be equal.
    const auto grant = [reward = *this, onSignedIn = std::move(onSignedIn)] {
        // Read when the callback runs, so this is the account just signed in to.
        const User& user = reward.m_online.user;
        // Copies of the reward share the set, so a second sign-in to the same account inserts
        // nothing and reports no level.
        const bool isNewToAccount = reward.m_grantedTo->insert(user.getUid()).second;
        std::optional<UserLevel> accountLevel;
        if (isNewToAccount) {
            // Must precede the grant, or the level would include the run.
            accountLevel = getUserLevel(user.getExp());
            reward.m_online.parseCloud.updateExp(reward.m_exp);
        }
        onSignedIn(accountLevel);
    };
    return {m_online.ui, grant};
}

} // namespace virelle
