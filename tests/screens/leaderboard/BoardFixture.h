#pragma once

#include "online/account/UserProfile.h"
#include "online/community/LeaderboardData.h"
#include "support/LoopbackServer.h"
#include "support/ScreenTest.h"

namespace virelle {
class User;
}

namespace virelle::test {

inline constexpr char songId[] = "ode_to_joy.rmid";
inline constexpr char boardPath[] = "/parse/functions/getLeaderboardData";

/// "Player 1", "Player 2" and so on, with 1990 points, 1980 and so on.
LeaderboardList rivals(int count);
/// The same with the signed-in player, Ann, in the place of one of them.
LeaderboardList annAt(int rank, int count);

/// The app with a scripted backend and file storage.
class BoardTest : public ScreenTest {
protected:
    void startOnline(Launch launch = {});
    User& user() const;
    void signInAsAnn(Provider provider = Provider::Google);
    void setBest(int score, double star = 1);
    void serve(const LeaderboardData& board);
    /// From now on the backend keeps every request under that path waiting.
    void stall(const std::string& path);

    void beginOpening(const std::string& song = songId);
    /// Until the backend has answered and the indicator has gone.
    void open(const std::string& song = songId);
    /// The texts on screen that start so, from the top.
    std::vector<std::string> textsStarting(const std::string& start) const;

    LoopbackServer server;
};

} // namespace virelle::test
