#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Time.h"
#include "engine/display/Group.h"
#include "engine/graphics/Color.h"
#include "screens/community/challenge/ChallengeRules.h"

namespace virelle {

class CircleProgress;
class Online;
class StandingsPanel;

/// The player's picture inside a ring that shows a gain of experience.
class AvatarGroup : public Group {
public:
    AvatarGroup(Online& online, const ExpGain& gain, Color emptyRing);

    DisplayObject& picture() const { return m_picture; }

    /// Fills the ring in that time. For a new level it fills to the top instead, calls `onFull`,
    /// and starts over.
    void fillRing(Milliseconds time, Action onFull, Action onFilled);
    /// Fades the ring, flies the picture into the player's own row if that shows, and goes.
    void hideAvatarGroup(const StandingsPanel& standings, const Action& after);

private:
    void flyTo(const DisplayObject& target, Action onArrived);

    ExpGain m_gain;
    CircleProgress& m_ring;
    DisplayObject& m_picture;
};

} // namespace virelle
