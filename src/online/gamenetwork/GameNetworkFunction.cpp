/*
 * Connects the game to a platform game network for sign-in, score submission, friends and a
 * leaderboard with player names. Calls that need a signed-in player run at once when m_isConnect
 * is set; otherwise they are handed to setup, which goes through init, login and loadLocalPlayer
 * before running them. The best score lives in a protected file read on first use, while the board
 * and names are loaded by the constructor and saved after a refresh. m_network may be null, so it
 * is tested before such calls begin.
 */
#include "online/gamenetwork/GameNetworkFunction.h"

#include "core/Core.h"
#include "core/store/LocalStore.h"
#include "engine/Platform.h"
#include "ui/dialog/Dialog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace virelle {

namespace {

constexpr char recordFile[] = "record.dat";
constexpr char boardFile[] = "Leaderboard.dat";
constexpr char namesFile[] = "allPlayer.dat";
// Both limits are in seconds, the unit of now(): a board is reused for one minute, a name for one
// day.
constexpr std::int64_t refreshInterval = 60;
constexpr std::int64_t nameLifetime = 86'400;
constexpr char defaultName[] = "noname";

std::string lowerCase(std::string text) {
    // The unsigned char parameter matters, since std::tolower is undefined for negative values
    // other than EOF.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

GameNetworkFunction::GameNetworkFunction(Core& core, Dialog& dialog, const Options& options)
    : m_core(core), m_dialog(dialog), m_options(options), m_network(options.network) {
    const StoredData board = m_core.store.loadData(boardFile);
    // A missing time reads as 0, which makes the first refresh due at once.
    m_board.time = board.value()["time"].integer64().value_or(0);
    for (const JsonView entry : board.value()["data"].items()) {
        m_board.data.push_back({.playerId = entry["playerID"].text().value_or(""),
                                .value = entry["value"].number().value_or(0),
                                .name = entry["name"].text().value_or(defaultName)});
    }
    const StoredData names = m_core.store.loadData(namesFile);
    for (const auto& [id, entry] : names.value().members()) {
        m_names[id] = {.name = entry["name"].text().value_or(defaultName),
                       .time = entry["time"].integer64().value_or(0)};
    }
}

GameNetworkFunction::LocalRecord GameNetworkFunction::getLocalRecord() {
    // Once filled, this copy is the record and the file is not read again; saveLocalRecord keeps
    // the two in step.
    if (m_localRecord)
        return *m_localRecord;
    const StoredData file = m_core.store.loadData(recordFile, Protection::Protected);
    if (file.isTampered()) {
        m_dialog.showAlert({.title = "Warning",
                            .body = "You modified the HighScore, all your record will be deleted!",
                            .buttons = {"Close"}});
        m_localRecord = LocalRecord{};
        // A zero record saved with protection replaces the altered file, so the next start has a
        // valid one to read.
        m_core.store.saveData({{"hightScore", 0}, {"uploadDone", false}}, recordFile,
                              Protection::Protected);
        return *m_localRecord;
    }
    // The key is spelled "hightScore" wherever it is read or written; changing it in one place
    // would lose the stored best.
    m_localRecord = LocalRecord{.highScore = file.value()["hightScore"].integer().value_or(0),
                                .uploadDone = file.value()["uploadDone"].flag().value_or(false)};
    return *m_localRecord;
}

void GameNetworkFunction::saveLocalRecord(int score, bool uploaded) {
    // A score not yet uploaded must beat the best: with 500 stored, another 500 is dropped. An
    // uploaded score is written whatever its value, so that the flag is kept too.
    if (score <= getLocalRecord().highScore && !uploaded)
        return;
    m_localRecord = LocalRecord{.highScore = score, .uploadDone = uploaded};
    m_core.store.saveData({{"hightScore", score}, {"uploadDone", uploaded}}, recordFile,
                          Protection::Protected);
}

void GameNetworkFunction::setup(Action onSignedIn) {
    if (!m_network) {
        if (m_core.platform.system.isSimulator)
            runIfSet(onSignedIn);
        return;
    }
    // One action is held at a time: a second setup before sign-in has finished replaces the first
    // one's action.
    m_onSignedIn = std::move(onSignedIn);
    // The first attempt uses Google Play Games; once an init has failed, later calls to setup ask
    // for Game Center.
    const auto provider =
        m_initFailed ? GameNetwork::Provider::GameCenter : GameNetwork::Provider::GooglePlayGames;
    m_network->init(provider, [this](const auto& error) { onInit(error); });
}

void GameNetworkFunction::onInit(const std::optional<std::string>& error) {
    if (error) {
        m_initFailed = true;
        std::string message = error->empty() ? "Can not init Google Game Service" : *error;
        // Compared in lower case, so that "Service Disabled" matches too.
        if (lowerCase(message) == "service disabled")
            message = "Please enable Google Play Service for using leader board";
        m_dialog.show(
            {.title = "Google Game Service Error", .body = message, .buttons = {"Close"}});
        return;
    }
    m_network->login([this] {
        m_network->loadLocalPlayer([this](const GameNetwork::Player& player) {
            m_localPlayer = player;
            m_isConnect = true;
            // The action is taken out before it runs, so it runs once, and a new action that it
            // hands to setup is not cleared afterwards.
            runIfSet(std::exchange(m_onSignedIn, {}));
        });
    });
}

bool GameNetworkFunction::checkConnection(bool silent) {
    if (!m_network)
        return false;
    if (m_network->isReachable())
        return true;
    if (!silent) {
        m_dialog.showAlert({.title = "Error",
                            .body = "No intenet conection, please check and try again!",
                            .buttons = {"Close"}});
    }
    return false;
}

// Returns true only if the call ran at once. False with a network present means that sign-in was
// started, and the call follows if that succeeds.
bool GameNetworkFunction::whenConnected(const std::function<void()>& call) {
    if (!m_network)
        return false;
    if (!m_isConnect) {
        setup(call);
        return false;
    }
    call();
    return true;
}

void GameNetworkFunction::getFriendList(
    std::function<void(const std::vector<GameNetwork::Player>&)> onFriends) {
    whenConnected([this, onFriends] {
        if (m_isConnect)
            m_network->loadFriends(onFriends);
    });
}

void GameNetworkFunction::loadPlayerPhoto(const std::string& playerId, Action onLoaded) {
    whenConnected([this, playerId, onLoaded] {
        // An empty id means the local player, resolved here and not earlier because m_localPlayer
        // is filled by sign-in.
        if (m_isConnect)
            m_network->loadPlayerPhoto(playerId.empty() ? m_localPlayer.playerId : playerId,
                                       [onLoaded] { runIfSet(onLoaded); });
    });
}

bool GameNetworkFunction::submitHighScore(int score, Action onSubmitted, bool silent) {
    if (!m_network || !checkConnection(silent))
        return false;
    return whenConnected([this, score, onSubmitted] {
        if (!m_isConnect)
            return;
        m_network->submitScore(m_options.leaderboardId, score, [this, score, onSubmitted] {
            // Before the record is read, the score that reached the board becomes the best, even
            // a lower one.
            if (!m_localRecord || m_localRecord->highScore == score)
                saveLocalRecord(score, true);
            runIfSet(onSubmitted);
        });
    });
}

bool GameNetworkFunction::getSimpleLeaderboardData(bool check, Action onDone) {
    // Reset first, so that a load that fails or finds no scores leaves 0 and not an older value.
    m_todayHighScore = 0;
    if (!m_network || (check && !checkConnection(true)))
        return false;
    if (!m_isConnect) {
        // Starts over after sign-in, this time without the reachability check. The false below
        // means only that no scores were requested yet.
        setup([this, onDone] { getSimpleLeaderboardData(false, onDone); });
        return false;
    }
    m_network->loadScores(
        {.leaderboardId = m_options.leaderboardId, .today = true, .firstPlace = 1, .lastPlace = 2},
        [this, onDone](const auto& scores) {
            if (!scores.empty())
                m_todayHighScore = static_cast<int>(scores.front().value);
            runIfSet(onDone);
        });
    return true;
}

GameNetworkFunction::Board
GameNetworkFunction::getLeaderboardData(std::function<void(const Board&)> onRefreshed) {
    if (m_network) {
        // The caller gets the stored board straight away, and a newly loaded one through
        // onRefreshed.
        if (m_isConnect)
            refreshBoard(std::move(onRefreshed));
        else
            setup([this, onRefreshed] { refreshBoard(onRefreshed); });
    }
    return m_board;
}

void GameNetworkFunction::refreshBoard(std::function<void(const Board&)> onRefreshed) {
    // Within 60 seconds of the last load nothing is requested and onRefreshed is not called; the
    // caller already has the board from getLeaderboardData.
    if (now() - m_board.time < refreshInterval)
        return;
    // Set before the reply arrives, so that calls made meanwhile do not start a second load.
    m_board.time = now();
    m_network->loadScores(
        {.leaderboardId = m_options.leaderboardId, .firstPlace = 1, .lastPlace = 10},
        [this, onRefreshed](const std::vector<GameNetwork::Score>& scores) {
            m_board = {.time = now()};
            std::vector<std::string> toAsk;
            for (const GameNetwork::Score& score : scores) {
                m_board.data.push_back({.playerId = score.playerId, .value = score.value});
                // A new player starts with time 0, so the age test below finds the name due. A
                // known name that is 90,000 seconds old is requested again, while one of 80,000 is
                // kept.
                auto [name, isNew] = m_names.try_emplace(score.playerId, defaultName, 0);
                if (now() - name->second.time > nameLifetime) {
                    name->second.time = now();
                    toAsk.push_back(score.playerId);
                }
            }
            if (toAsk.empty())
                return finishRefresh(onRefreshed);
            m_network->loadPlayers(toAsk, [this, onRefreshed](const auto& players) {
                for (const GameNetwork::Player& player : players)
                    m_names[player.playerId].name = player.alias;
                finishRefresh(onRefreshed);
            });
        });
}

void GameNetworkFunction::finishRefresh(const std::function<void(const Board&)>& onRefreshed) {
    // Names are filled in last, because the entries were added without them and the aliases may
    // only just have arrived.
    for (BoardEntry& entry : m_board.data)
        entry.name = m_names[entry.playerId].name;
    saveCaches();
    if (onRefreshed)
        onRefreshed(m_board);
}

void GameNetworkFunction::saveCaches() {
    // The keys written here, "playerID" included, must match those the constructor reads.
    Json names = Json::object();
    for (const auto& [id, entry] : m_names)
        names[id] = {{"name", entry.name}, {"time", entry.time}};
    m_core.store.saveData(names, namesFile);
    Json data = Json::array();
    for (const BoardEntry& entry : m_board.data)
        data.push_back(
            {{"playerID", entry.playerId}, {"value", entry.value}, {"name", entry.name}});
    m_core.store.saveData({{"time", m_board.time}, {"data", data}}, boardFile);
}

bool GameNetworkFunction::showLeaderboard() {
    if (!checkConnection(false))
        return false;
    // Also false while sign-in is under way; the leaderboard then opens once that succeeds.
    return whenConnected([this] { m_network->showLeaderboards(m_options.leaderboardId); });
}

std::int64_t GameNetworkFunction::now() const {
    return m_core.platform.calendar.nowInSeconds();
}

} // namespace virelle
