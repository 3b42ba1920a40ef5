#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace virelle {

/// A game-network service: its sign-in, players, friends, scores and leaderboard screens. This
/// desktop has none, so only a stand-in fills it.
class GameNetwork {
public:
    enum class Provider { GooglePlayGames, GameCenter };
    struct Player {
        std::string playerId;
        std::string alias;
    };
    struct Score {
        std::string playerId;
        double value = 0;
    };
    struct ScoreQuery {
        std::string leaderboardId;
        /// Today's scores, else those of all time; always among all players.
        bool today = false;
        int firstPlace = 1;
        int lastPlace = 10;
    };

    virtual ~GameNetwork() = default;

    /// Answers with the error's message after a failure, which may be empty.
    virtual void init(Provider provider,
                      std::function<void(const std::optional<std::string>& error)> onInit) = 0;
    /// A sign-in that the player starts.
    virtual void login(std::function<void()> onSignedIn) = 0;
    virtual void loadLocalPlayer(std::function<void(const Player&)> onPlayer) = 0;
    virtual void submitScore(const std::string& leaderboardId, int score,
                             std::function<void()> onSubmitted) = 0;
    virtual void loadScores(const ScoreQuery& query,
                            std::function<void(const std::vector<Score>&)> onScores) = 0;
    virtual void loadPlayers(const std::vector<std::string>& playerIds,
                             std::function<void(const std::vector<Player>&)> onPlayers) = 0;
    virtual void loadFriends(std::function<void(const std::vector<Player>&)> onFriends) = 0;
    /// The small picture of a player.
    virtual void loadPlayerPhoto(const std::string& playerId, std::function<void()> onLoaded) = 0;
    virtual void showLeaderboards(const std::string& leaderboardId) = 0;
    virtual void showAchievements() = 0;
    /// Whether a web host answers a TCP connection within a second.
    virtual bool isReachable() = 0;
};

} // namespace virelle
