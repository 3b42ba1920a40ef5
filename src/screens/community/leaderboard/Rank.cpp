/*
 * Gives a rank as text, where 99 is the last to show its number and 100 becomes "99+", or as a
 * picture for the first three.
 */
#include "screens/community/leaderboard/Rank.h"

#include "engine/display/Group.h"
#include "ui/sprite/Sprite.h"

namespace virelle {

namespace {

constexpr Color silver = Color::rgb(185, 194, 219);
constexpr Color bronze = Color::rgb(222, 155, 98);

} // namespace

std::string rankText(int rank) {
    return rank <= lastNumberedRank ? std::to_string(rank) : "99+";
}

DisplayObject* addRankIcon(Group& parent, int rank, double height) {
    if (rank == 1)
        return &parent.add<Sprite>({.name = "leader_cup.png", .height = height});
    // Catches ranks below 1 as well; the parent is then left as it was.
    if (rank != 2 && rank != 3)
        return nullptr;
    return &parent.add<Sprite>(
        {.image = "ic_medal.png", .height = height, .color = rank == 2 ? silver : bronze});
}

} // namespace virelle
