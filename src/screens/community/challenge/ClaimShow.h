#pragma once

#include "engine/base/Handle.h"
#include "engine/display/Group.h"
#include "screens/community/challenge/ChallengeRules.h"
#include "screens/community/challenge/Steps.h"

namespace virelle {

class AvatarGroup;
class ChallengePage;
class Online;
struct SongRecord;

/// Shows a claimed reward pouring into the player's level ring, then turns the page to today's
/// challenge. It grants nothing, so it may be cut short at any moment. It lies on the page.
class ClaimShow : public Group {
public:
    ClaimShow(Online& online, ChallengePage& page, const ExpGain& gain);

    std::vector<Step> steps(const SongRecord& todaysSong);

private:
    void runEffectFillLevel(const Action& after);
    void fillLevel(const Action& after);
    void sendStar();
    void clearPage(const Action& after);

    Online& m_online;
    ChallengePage& m_page;
    ExpGain m_gain;
    Handle<AvatarGroup> m_avatar;
};

} // namespace virelle
