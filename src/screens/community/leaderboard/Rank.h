#pragma once

#include <string>

// How a place in a leaderboard is shown. Ranks count from 1.
namespace virelle {

class DisplayObject;
class Group;

inline constexpr int lastNumberedRank = 99;

/// The number, or "99+".
std::string rankText(int rank);

/// Adds the cup, the silver or the bronze medal at the group's origin. Null from rank 4 on.
DisplayObject* addRankIcon(Group& parent, int rank, double height);

} // namespace virelle
