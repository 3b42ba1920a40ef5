#pragma once

#include "engine/display/Group.h"

namespace virelle {

class Online;
class Text;
struct RankRow;

/// The player's rank in a song, over a podium of the three best among their friends.
class MiniLeaderBoard : public Group {
public:
    /// The entries come best first.
    MiniLeaderBoard(Online& online, const std::vector<RankRow>& entries);

    Signal<> viewDetails;
    /// An empty place of the podium was pressed.
    Signal<> inviteFriends;

    void updateRankNumber(int rank);

private:
    void addHeader();
    DisplayObject& addAvatar(const RankRow& entry);
    DisplayObject& addInvitation();

    Online& m_online;
    Text* m_rank = nullptr;
};

} // namespace virelle
