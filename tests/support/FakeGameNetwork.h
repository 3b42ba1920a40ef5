/*
 * Stands in for a game network without any waiting: each callback runs before the call returns.
 * What a test wants answered is set in the fields beforehand, and what was asked is read from them
 * afterwards. Requests are recorded before the callback, so the callback already sees them.
 */
#pragma once

#include "plugins/gamenetwork/GameNetwork.h"

namespace virelle::test {

/// A game network that answers at once from its lists.
struct FakeGameNetwork final : GameNetwork {
    void init(Provider provider,
              std::function<void(const std::optional<std::string>&)> onInit) override {
        providers.push_back(provider);
        // Passed on as it is; it stays empty unless a test sets an error.
        onInit(initError);
    }
    void login(std::function<void()> onSignedIn) override { onSignedIn(); }
    void loadLocalPlayer(std::function<void(const Player&)> onPlayer) override {
        onPlayer({"me", "Me"});
    }
    void submitScore(const std::string&, int score, std::function<void()> onSubmitted) override {
        submitted.push_back(score);
        onSubmitted();
    }
    void loadScores(const ScoreQuery& query,
                    std::function<void(const std::vector<Score>&)> onScores) override {
        // The query is kept but not applied: the whole of `scores` comes back whatever was asked
        // for.
        queries.push_back(query);
        onScores(scores);
    }
    void loadPlayers(const std::vector<std::string>& ids,
                     std::function<void(const std::vector<Player>&)> onPlayers) override {
        asked.push_back(ids);
        std::vector<Player> players;
        // One player for each id, in the order asked, so the id "old" is named "Name of old".
        for (const std::string& id : ids)
            players.push_back({id, "Name of " + id});
        onPlayers(players);
    }
    void loadFriends(std::function<void(const std::vector<Player>&)> onFriends) override {
        onFriends(friends);
    }
    void loadPlayerPhoto(const std::string&, std::function<void()> onLoaded) override {
        onLoaded();
    }
    void showLeaderboards(const std::string&) override { ++boardsShown; }
    void showAchievements() override { ++achievementsShown; }
    // Only this answer depends on `reachable`; the other calls work regardless.
    bool isReachable() override { return reachable; }

    std::optional<std::string> initError;
    bool reachable = true;
    std::vector<Provider> providers;
    std::vector<int> submitted;
    std::vector<ScoreQuery> queries;
    std::vector<std::vector<std::string>> asked;
    std::vector<Score> scores{{"old", 90}, {"fresh", 80}, {"new", 70}};
    std::vector<Player> friends;
    int boardsShown = 0;
    int achievementsShown = 0;
};

} // namespace virelle::test
