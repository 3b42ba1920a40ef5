#include "online/firebase/IdentityCommunity.h"

#include "core/Core.h"
#include "core/Utilities.h"
#include "core/settings/ApplicationSettings.h"
#include "core/songs/CachedLists.h"
#include "core/songs/DailySong.h"
#include "engine/Platform.h"
#include "online/account/User.h"
#include "online/firebase/Database.h"
#include "online/firebase/SharedSongCommunity.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace virelle {

namespace {

constexpr EpochMilliseconds day = 86'400'000;
constexpr int challengeBoardSize = 100;
constexpr int topHitCount = 20;

std::string quoted(const std::string& text) {
    return toJsonText(text);
}

} // namespace

/// What the two halves of a challenge fetch wait for.
struct IdentityCommunity::Standings {
    int answersDue = 2;
    Callback<> onDone;

    void answered() {
        if (--answersDue == 0)
            onDone();
    }
};

IdentityCommunity::IdentityCommunity(const IdentityContext& context) : m_context(context) {}

void IdentityCommunity::readChallenge(
    const char* node, std::function<void(std::optional<ChallengeStandings>)> onRead) {
    m_context.database.getData(*DatabasePath::of({node}), *this, [onRead](const RestReply& reply) {
        const auto song = Database::valueOf(reply);
        const JsonView view(song);
        const auto songId = view["songId"].text();
        const auto start = view["updatedAt"].integer64();
        if (!songId || !start)
            return onRead(std::nullopt);
        onRead(ChallengeStandings{.songId = *songId, .startTime = *start});
    });
}

void IdentityCommunity::getChallengeSong(Callback<> onDone) {
    readChallenge("ChallengeSong", [this, onDone](std::optional<ChallengeStandings> challenge) {
        if (!challenge)
            return;
        m_context.core.dailySong.setDailySong(challenge->songId, challenge->startTime);
        onDone();
    });
}

void IdentityCommunity::getNowChallengeHighScore(Callback<> onDone) {
    auto standings = std::make_shared<Standings>(Standings{.onDone = std::move(onDone)});
    readChallenge("ChallengeSong", [this, standings](std::optional<ChallengeStandings> challenge) {
        // Without the current challenge nothing more is asked for it.
        if (!challenge)
            return standings->answered();
        m_context.core.dailySong.setDailySong(challenge->songId, challenge->startTime);
        getChallengeRecord(challenge->startTime, *this, [=, this](const auto& records) {
            if (records) {
                const Calendar& calendar = m_context.core.platform.calendar;
                m_context.challenge.nowChallengeHighScore =
                    ChallengeStandings{*records, challenge->songId, challenge->startTime};
                m_context.core.settings.remainDailySong = {
                    .server = getTimeRemainOfDayInSec(calendar), .device = calendar.nowInSeconds()};
                m_context.core.settings.saveSettings();
            }
            readOwnScore(challenge->startTime, standings);
        });
    });
    getLastChallengeHighScore({*this, [standings](bool) { standings->answered(); }});
}

void IdentityCommunity::readOwnScore(EpochMilliseconds startTime,
                                     const std::shared_ptr<Standings>& standings) {
    const auto firebaseId = m_context.firebaseId();
    const auto path = firebaseId
                          ? DatabasePath::of({"DailyChallengeResult", std::to_string(startTime),
                                              *firebaseId, "scoreViolin"})
                          : std::nullopt;
    if (!path)
        return standings->answered();
    m_context.database.getData(*path, *this, [this, standings](const RestReply& reply) {
        if (!reply.isError)
            m_context.challenge.myChallengeRecord = JsonView(Database::valueOf(reply)).integer();
        standings->answered();
    });
}

void IdentityCommunity::getLastChallengeHighScore(Callback<bool> onDone) {
    if (m_context.challenge.skipRetrieveLastChallenge)
        return onDone(false);
    readChallenge("LastChallengeSong", [this, onDone](std::optional<ChallengeStandings> last) {
        if (!last)
            return onDone(true);
        const UserData& data = m_context.user.userData;
        const auto completed = data.completedDailySong.find(last->songId);
        const bool rewardWaits = completed != data.completedDailySong.end() &&
                                 completed->second == last->startTime &&
                                 data.timeRewarded != last->startTime;
        if (!rewardWaits)
            return onDone(false);
        getChallengeRecord(last->startTime, *this, [this, last, onDone](const auto& records) {
            if (records)
                m_context.challenge.lastChallengeHighScore =
                    ChallengeStandings{*records, last->songId, last->startTime};
            onDone(!records);
        });
    });
}

void IdentityCommunity::getChallengeRecord(EpochMilliseconds startTime, const Owner& owner,
                                           OnRecords onRecords) {
    const Callback<const std::optional<std::vector<ChallengeRecord>>&> answer(owner, onRecords);
    const auto path = *DatabasePath::of({"DailyChallengeResult", std::to_string(startTime)});
    const NameValuePairs query{{"orderBy", quoted("scoreViolin")},
                               {"limitToLast", std::to_string(challengeBoardSize)}};
    m_context.database.getFilterData(path, query, *this, [this, answer](const RestReply& reply) {
        const auto runs = Database::valueOf(reply);
        if (reply.isError)
            return answer(std::nullopt);
        auto records = std::make_shared<std::vector<ChallengeRecord>>();
        std::vector<std::pair<std::string, int>> players;
        for (const auto& [id, run] : JsonView(runs).members()) {
            if (DatabasePath::isValidKey(id))
                players.emplace_back(id, run["scoreViolin"].integer().value_or(0));
        }
        if (players.empty())
            return answer(*records);
        auto remaining = std::make_shared<std::size_t>(players.size());
        for (const auto& [id, score] : players) {
            const auto profilePath = *DatabasePath::of({"Users", id});
            m_context.database.getData(profilePath, *this, [=](const RestReply& profileReply) {
                auto profile = Database::valueOf(profileReply).value_or(Json::object());
                SharedSongCommunity::removeUnusedAttributes(profile);
                records->push_back({.scoreViolin = score, .user = UserProfile::fromJson(profile)});
                if (--*remaining > 0)
                    return;
                std::ranges::stable_sort(*records, std::ranges::greater{},
                                         &ChallengeRecord::scoreViolin);
                answer(*records);
            });
        }
    });
}

void IdentityCommunity::setLastTimePlaySong(const std::string& songId) {
    const auto path = DatabasePath::of({"TopHitSongs", DatabasePath::songKey(songId)});
    if (!path)
        return;
    const EpochMilliseconds now = m_context.core.platform.calendar.now();
    m_context.database.updateData(*path, {{"lastTime", now}, {std::to_string(now), true}}, *this);
    const NameValuePairs older{{"orderBy", quoted("$key")},
                               {"endAt", quoted(std::to_string(now - day))}};
    m_context.database.getFilterData(*path, older, *this, [this, path](const RestReply& reply) {
        if (reply.isError)
            return;
        const auto plays = Database::valueOf(reply);
        for (const auto& [play, mark] : JsonView(plays).members()) {
            if (const auto child = DatabasePath::of({path->keys()[0], path->keys()[1], play}))
                m_context.database.removeData(*child, *this);
        }
    });
}

void IdentityCommunity::getTopHitSonglist() {
    CachedLists& cache = m_context.core.cachedLists;
    cache.loadTopHitList();
    const NameValuePairs query{{"orderBy", quoted("lastTime")},
                               {"limitToLast", std::to_string(topHitCount)}};
    m_context.database.getPublicData(
        *DatabasePath::of({"TopHitSongs"}), query, *this, [&cache](const RestReply& reply) {
            const auto songs = Database::valueOf(reply);
            // Only an object of songs, each an object of plays, replaces the list.
            const auto isSong = [](const auto& member) { return member.second.isObject(); };
            if (!songs || !songs->is_object() ||
                !std::ranges::all_of(JsonView(*songs).members(), isSong))
                return;
            std::vector<std::pair<std::string, std::size_t>> plays;
            for (const auto& [key, song] : JsonView(*songs).members())
                plays.emplace_back(key, song.members().size());
            std::ranges::stable_sort(plays, std::ranges::greater{},
                                     &std::pair<std::string, std::size_t>::second);
            cache.topHitList.clear();
            for (const auto& [key, count] : plays)
                cache.topHitList.push_back(key);
            cache.saveTopHitList();
        });
}

void IdentityCommunity::checkUpdate(const Owner& owner,
                                    std::function<void(const std::vector<VersionEntry>&)> onList) {
    const Callback<const std::vector<VersionEntry>&> answer(owner, std::move(onList));
    const int newer = m_context.core.platform.system.versionCode + 1;
    const NameValuePairs query{{"orderBy", quoted("$key")},
                               {"startAt", quoted(std::to_string(newer))}};
    m_context.database.getFilterData(
        *DatabasePath::of({"Versions"}), query, *this, [answer](const RestReply& reply) {
            std::vector<std::pair<int, VersionEntry>> versions;
            const auto entries = Database::valueOf(reply);
            for (const auto& [key, entry] : JsonView(entries).members()) {
                const int code = entry["versionCode"].integer().value_or(0);
                versions.push_back({code,
                                    {.versionCode = entry["versionCode"].text().value_or(key),
                                     .changeLogs = entry["changeLogs"].text().value_or("")}});
            }
            std::ranges::stable_sort(versions, {}, &std::pair<int, VersionEntry>::first);
            std::vector<VersionEntry> list;
            for (auto& [code, entry] : versions)
                list.push_back(std::move(entry));
            answer(list);
        });
}

} // namespace virelle
