#pragma once

#include "engine/base/Handle.h"
#include "engine/display/Group.h"
#include "screens/SceneParams.h"
#include "screens/community/challenge/ChallengeRules.h"
#include "screens/community/challenge/Steps.h"

namespace virelle {

class AvatarGroup;
class ChallengePage;
class RollingNumber;
class ScoreCard;
struct Services;

/// Shows a finished challenge run: its score, its experience and the player's climb in the
/// leaderboard, and ends in today's view. It grants nothing, so it may be cut short at any moment.
/// It lies on the page.
class RunShow : public Group {
public:
    RunShow(Services& services, ChallengePage& page, const ChallengeRunResult& result,
            const ExpGain& gain);

    std::vector<Step> steps();

private:
    void fadeInScoreGroup(const Action& next);
    void runEffectIncreaseScore(const Action& next);
    void fadeOutScoreGroup(const Action& next);
    void createResultLevelGroup(const Action& next);
    void runEffectFillResultLevel(const Action& next);
    void showAvatarInResultGroup(const Action& next);
    void hideAvatarGroup(const Action& next);
    void runEffectBeatFriend(const Action& next);

    /// The player's new place, if there is one.
    std::optional<std::size_t> addPlayResultToNowRecords();
    void playSound(const std::string& effect) const;

    Services& m_services;
    ChallengePage& m_page;
    ChallengeRunResult m_result;
    ExpGain m_gain;
    /// The start of the challenge that the run counts for.
    std::optional<EpochMilliseconds> m_challengeStart;
    ScoreCard& m_scoreCard;
    Handle<AvatarGroup> m_avatar;
    Handle<Group> m_levelGroup;
    Handle<RollingNumber> m_level;
};

} // namespace virelle
