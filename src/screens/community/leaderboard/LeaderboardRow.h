#pragma once

#include "engine/display/Group.h"

#include <string>

namespace virelle {

class Online;
class Text;
struct LeaderboardRecord;

/// One player on the leaderboard card: rank, avatar, name and score. Its origin is its top left.
class LeaderboardRow : public Group {
public:
    LeaderboardRow(Online& online, const LeaderboardRecord& record, int rank, Size size);
    /// With a plain text for the place, and no cup or medal.
    LeaderboardRow(Online& online, const LeaderboardRecord& record, const std::string& place,
                   Size size);

    DisplayObject& avatar() const { return *m_avatar; }
    Text& score() const { return *m_score; }

private:
    LeaderboardRow(Online& online, const LeaderboardRecord& record, Size size);

    DisplayObject* m_avatar = nullptr;
    Text* m_score = nullptr;
};

} // namespace virelle
