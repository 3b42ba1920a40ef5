#pragma once

#include "core/score/Levels.h"
#include "engine/base/Callback.h"
#include "engine/display/Group.h"

namespace virelle {

class CircleProgress;
class RollingNumber;

/// The player's level inside a ring that fills with experience, over the amount just gained.
class LevelRing : public Group {
public:
    LevelRing(UserLevel level, int gainedExp);

    void fillTo(double fraction, Action onFilled);
    /// Fills the ring, then rolls the new number in while the ring starts over.
    void levelUp(UserLevel level, Action onRolledIn);

private:
    CircleProgress& m_ring;
    RollingNumber& m_number;
};

} // namespace virelle
