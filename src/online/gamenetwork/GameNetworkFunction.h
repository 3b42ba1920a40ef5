#pragma once

#include "engine/base/Callback.h"
#include "plugins/gamenetwork/GameNetwork.h"

#include <map>

namespace virelle {

class Core;
class Dialog;

/// The player's one high score, kept in "record.dat", and its leaderboard on a game network.
/// Without a game network, as on this desktop, only the local record works and everything else
/// does nothing.
class GameNetworkFunction {
public:
    struct LocalRecord {
        int highScore = 0;
        bool uploadDone = false;
    };
    struct BoardEntry {
        std::string playerId;
        double value = 0;
        std::string name;
    };
    /// The last top ten, and when it was fetched.
    struct Board {
        std::int64_t time = 0;
        std::vector<BoardEntry> data;
    };
    struct Options {
        std::string leaderboardId;
        /// Null where there is no game network.
        GameNetwork* network = nullptr;
    };

    GameNetworkFunction(Core& core, Dialog& dialog, const Options& options);

    bool isAndroid() const { return m_network != nullptr; }
    LocalRecord getLocalRecord();
    /// Keeps a higher score, or any score that has reached the leaderboard.
    void saveLocalRecord(int score, bool uploaded = false);

    /// Signs in to the game network; in a simulator without one, answers at once.
    void setup(Action onSignedIn);
    /// Nothing without a network: the connectivity test says so, unless silent.
    bool checkConnection(bool silent);
    void getFriendList(std::function<void(const std::vector<GameNetwork::Player>&)> onFriends);
    void loadPlayerPhoto(const std::string& playerId, Action onLoaded);
    /// False when the network cannot be reached.
    bool submitHighScore(int score, Action onSubmitted, bool silent);
    bool getSimpleLeaderboardData(bool check, Action onDone);
    int todayHighScore() const { return m_todayHighScore; }
    /// The cached board at once; a refresh follows at most once a minute.
    Board getLeaderboardData(std::function<void(const Board&)> onRefreshed);
    bool showLeaderboard();

private:
    struct CachedName {
        std::string name;
        std::int64_t time = 0;
    };

    /// Runs the call once signed in, signing in first when needed.
    bool whenConnected(const std::function<void()>& call);
    void onInit(const std::optional<std::string>& error);
    void refreshBoard(std::function<void(const Board&)> onRefreshed);
    void finishRefresh(const std::function<void(const Board&)>& onRefreshed);
    void saveCaches();
    std::int64_t now() const;

    Core& m_core;
    Dialog& m_dialog;
    Options m_options;
    GameNetwork* m_network;
    std::optional<LocalRecord> m_localRecord;
    bool m_isConnect = false;
    bool m_initFailed = false;
    GameNetwork::Player m_localPlayer;
    Action m_onSignedIn;
    int m_todayHighScore = 0;
    Board m_board;
    std::map<std::string, CachedName> m_names;
};

} // namespace virelle
