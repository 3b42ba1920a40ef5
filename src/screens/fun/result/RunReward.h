#pragma once

#include "core/score/Levels.h"
#include "engine/base/Callback.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace virelle {

class Online;

/// The experience of one run. It is granted as this is made, so that nothing which the player does
/// afterwards can lose it, and once more only to an account whose own total replaces it.
class RunReward {
public:
    /// With the level that the account had before it got the run's experience, if it got it.
    using OnSignedIn = Callback<std::optional<UserLevel>>;

    /// Grants the experience, unless `expBefore` says that it has been granted with the record.
    RunReward(Online& online, int exp, std::optional<int> expBefore = {});

    int exp() const { return m_exp; }
    UserLevel levelBefore() const { return m_levelBefore; }

    /// For a sign-in that starts now: what to run when the account's data has arrived. It does its
    /// work even when this and the callback's owner have gone by then.
    Callback<> carryOver(OnSignedIn onSignedIn) const;

private:
    /// By uid; none stands for the player who is not signed in.
    using Accounts = std::set<std::optional<std::string>>;

    Online& m_online;
    int m_exp;
    UserLevel m_levelBefore;
    /// The accounts that have had it, shared with the sign-ins under way.
    std::shared_ptr<Accounts> m_grantedTo;
};

} // namespace virelle
