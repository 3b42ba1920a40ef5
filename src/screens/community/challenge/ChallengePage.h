#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Signal.h"
#include "engine/display/Group.h"
#include "screens/community/challenge/ChallengeLayout.h"
#include "screens/community/challenge/Steps.h"

namespace virelle {

class ActionRow;
class RewardPanel;
class SongHeader;
class StandingsPanel;
class Text;
struct Services;

/// All that the daily challenge's views share: the header, the song, the action row and the two
/// panels. Only the header shows until the parts are flown in.
class ChallengePage : public Group {
public:
    explicit ChallengePage(Services& services);

    Signal<> backPressed;
    Signal<> challengePressed;
    Signal<> claimPressed;

    const ChallengeLayout layout;
    Text& title;
    SongHeader& song;
    RewardPanel& rewards;
    StandingsPanel& standings;

    ActionRow& actionRow() const { return *m_actionRow; }
    /// These two replace the action row: by the reward and its claim, or by the countdown.
    void createRewardGroup(int rewardExp, bool canClaim);
    void createTodayChallengeGroup();

    // The entrances of the parts.
    Step zoomInSongInfo() const;
    Step flyUpRewardContentGroup() const;
    Step flyUpLeaderboardGroup() const;
    Step flyInButtonGroup() const;

private:
    void replaceActionRow(ActionRow& row, const Signal<>& pressed);

    Services& m_services;
    Handle<ActionRow> m_actionRow;
};

} // namespace virelle
