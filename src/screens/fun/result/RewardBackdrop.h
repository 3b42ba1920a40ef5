#pragma once

#include "engine/display/Group.h"

namespace virelle {

/// The page behind a reward: the hall in the dark, with rays that turn slowly about a point of it.
/// It covers the screen, and belongs in a group that is neither moved nor scaled.
class RewardBackdrop : public Group {
public:
    explicit RewardBackdrop(Point raysCentre);
};

/// Throws a ring of sparkles out from a point of the group. They fade and remove themselves.
void burstSparkles(Group& parent, Point centre, double radius);

} // namespace virelle
