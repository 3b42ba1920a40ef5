#include "online/firebase/IdentitySync.h"

#include "core/Core.h"
#include "core/Utilities.h"
#include "core/score/InstrumentType.h"
#include "core/score/Levels.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/community/ChallengeStandings.h"
#include "online/firebase/AccountInfo.h"
#include "online/firebase/Database.h"
#include "online/social/FacebookV4Manager.h"
#include "plugins/analytics/CloudAnalytics.h"
#include "ui/dialog/Dialog.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

std::string songKeyOf(const std::string& songId) {
    return DatabasePath::songKey(songId);
}

std::vector<std::string> recordedSongs(JsonView profile) {
    std::vector<std::string> keys;
    for (const auto& [key, isRecorded] : profile["recordList"].members()) {
        if (DatabasePath::isValidKey(key))
            keys.push_back(key);
    }
    return keys;
}

} // namespace

/// Runs its action when the last of a number of answers is in.
struct IdentitySync::Countdown {
    std::size_t remaining;
    Action onZero;

    void tick() {
        if (--remaining == 0)
            onZero();
    }
};

IdentitySync::IdentitySync(const IdentityContext& context) : m_context(context) {}

void IdentitySync::getAllUserInfo(Callback<> onSynced) {
    const auto firebaseId = m_context.firebaseId();
    const auto path = firebaseId ? DatabasePath::of({"Users", *firebaseId}) : std::nullopt;
    if (!path)
        return;
    m_context.database.getData(*path, *this, [this, onSynced](const RestReply& reply) {
        m_context.dialog.hideActivityIndicator();
        const auto profile =
            std::make_shared<const Json>(Database::valueOf(reply).value_or(Json()));
        if (!profile->is_object())
            return;
        const std::vector<std::string> songs = recordedSongs(*profile);
        if (songs.empty())
            return completeSync(*profile, onSynced);
        // The last record is applied before the sync completes.
        auto countdown = std::make_shared<Countdown>(
            songs.size(), [this, profile, onSynced] { completeSync(*profile, onSynced); });
        for (const std::string& key : songs) {
            const auto record = *DatabasePath::of({"Records", key, *m_context.firebaseId()});
            m_context.database.getData(record, *this, [this, key, countdown](const auto& answer) {
                const auto value = Database::valueOf(answer);
                if (value && value->is_object())
                    applyServerRecord(key, *value);
                countdown->tick();
            });
        }
    });
}

void IdentitySync::applyServerRecord(const std::string& songKey, JsonView record) {
    const std::string songId = record["songId"].text().value_or(songKey);
    for (const Instrument instrument : allInstruments) {
        const InstrumentType& keys = instrumentTypes[instrument];
        if (const auto score = record[keys.score].integer()) {
            updateScore({.songId = songId,
                         .instrument = instrument,
                         .score = *score,
                         .star = record[keys.star].number().value_or(0),
                         .fromServer = true});
        }
    }
}

void IdentitySync::completeSync(JsonView profile, const Callback<>& onSynced) {
    syncUserInfo(profile);
    if (profile["exp"].integer().value_or(0) != m_context.user.getExp())
        updateExp(0, {*this, [onSynced](bool) { onSynced(); }});
    else
        onSynced();
    if (std::exchange(mergeInfoFromParsePending, false))
        mergeInfoFromParse();
    m_context.pending = {};
}

void IdentitySync::syncUserInfo(JsonView profile) {
    UserData& data = m_context.user.userData;
    if (const auto songRewarded = profile["songRewarded"].text()) {
        data.timeRewarded = profile["timeRewarded"].integer64();
        data.songIdRewarded = songRewarded;
    }
    if (!data.mergedFromParse)
        data.mergedFromParse = profile["mergedFromParse"].flag().value_or(false);
    if (const auto name = profile["displayName"].text())
        data.displayName = *name;
    if (const auto photo = profile["photoUrl"].text())
        data.photoUrl = replacePhotoURL(*photo);
    m_context.user.saveUserData();
}

void IdentitySync::updateExp(int amount, Callback<bool> onDone) {
    User& user = m_context.user;
    const int before = user.getExp();
    user.userData.exp = before + amount;
    user.saveUserData();
    const int level = getUserLevel(user.getExp()).level;
    if (level > getUserLevel(before).level)
        m_context.analytics.logEvenLevelUp(level);
    const auto firebaseId = m_context.firebaseId();
    if (!firebaseId)
        return onDone(false);
    const auto path = *DatabasePath::of({"Users", *firebaseId, "exp"});
    m_context.database.getData(path, *this, [=, this](const RestReply& reply) {
        if (reply.isError)
            return onDone(true);
        const auto server = JsonView(Database::valueOf(reply)).integer();
        int total = m_context.user.getExp();
        if (server && *server >= before) {
            total = *server + amount;
            m_context.user.userData.exp = total;
            m_context.user.saveUserData();
        }
        m_context.database.setData(path, total, *this,
                                   [onDone](const RestReply& written) { onDone(written.isError); });
    });
}

void IdentitySync::updateScore(const ScoreUpdate& update) {
    const auto firebaseId = m_context.firebaseId();
    if (!firebaseId || update.fromServer)
        return updateScoreLocally(update);
    const User::ScoreAndStar local = m_context.user.getSongScore(update.songId, update.instrument);
    const bool givenIsBest = update.score > local.score;
    const int best = givenIsBest ? update.score : local.score;
    const double bestStar = givenIsBest ? update.star : local.star;
    const auto key = songKeyOf(update.songId);
    const auto path =
        DatabasePath::of({"Records", key, *firebaseId, instrumentTypes[update.instrument].score});
    if (!path)
        return;
    m_context.database.getFilterData(
        *path, {{"shallow", "true"}}, *this, [=, this](const RestReply& reply) {
            if (reply.isError)
                return updateScoreLocally(update);
            const auto stored = JsonView(Database::valueOf(reply)).integer();
            if (stored && *stored >= best)
                return;
            writeRecord(update.songId, update.instrument, best, bestStar);
            if (!stored) {
                const auto listed = DatabasePath::of({"Users", *firebaseId, "recordList", key});
                m_context.database.setData(*listed, true, *this);
            }
        });
}

void IdentitySync::updateScoreLocally(const ScoreUpdate& update) {
    User& user = m_context.user;
    std::optional<SongScore>& entry = user.playedSongs[update.songId][update.instrument];
    const SongScore local = entry.value_or(SongScore{});
    if (update.score > local.score) {
        entry = SongScore{update.score, update.star};
        return user.savePlayedSongs();
    }
    const bool lacksStar = local.score > 0 && !local.star;
    if (m_context.firebaseId() && (lacksStar || (update.fromServer && update.score < local.score)))
        writeRecord(update.songId, update.instrument, local.score, local.star.value_or(0));
}

void IdentitySync::writeRecord(const std::string& songId, Instrument instrument, int score,
                               double star) {
    const auto path = DatabasePath::of({"Records", songKeyOf(songId), *m_context.firebaseId()});
    if (!path)
        return;
    const InstrumentType& keys = instrumentTypes[instrument];
    const Json record{{keys.score, score},
                      {keys.star, star},
                      {"songId", songId},
                      {"updatedAt", m_context.core.platform.calendar.now()}};
    m_context.database.setData(*path, record, *this);
}

void IdentitySync::updateUserData(const AccountInfo& account, Provider provider) {
    const auto path = DatabasePath::of({"Users", account.localId});
    if (!path)
        return;
    const std::string providerId = providerIdOf(provider);
    Json fields{{"uid", account.localId},
                {"displayName", account.displayName},
                {"email", account.email},
                {"providerId", providerId}};
    if (const ProviderInfo* entry = account.provider(providerId)) {
        if (provider == Provider::Google) {
            fields["googleId"] = entry->federatedId;
            fields["photoUrl"] = replacePhotoURL(entry->photoUrl).value_or(entry->photoUrl);
        } else {
            fields["facebookId"] = entry->federatedId;
        }
    }
    m_context.database.updateData(*path, fields, *this);
}

void IdentitySync::mergeInfoFromParse() {
    const UserData& data = m_context.user.userData;
    if (!data.firebaseId || data.mergedFromParse || !data.uid)
        return;
    m_context.client.doInCloud(
        "getAllUserInfo", {{"uid", *data.uid}}, *this, [this](JsonView result) {
            const JsonView merged = result["user"];
            if (!merged.isObject() || !m_context.firebaseId())
                return;
            if (const int exp = merged["exp"].integer().value_or(0); exp > 0) {
                updateExp(exp, {*this, [this](bool isError) {
                                    if (isError || !m_context.firebaseId())
                                        return;
                                    m_context.user.userData.mergedFromParse = true;
                                    m_context.user.saveUserData();
                                    const auto path = DatabasePath::of(
                                        {"Users", *m_context.firebaseId(), "mergedFromParse"});
                                    m_context.database.setData(*path, true, *this);
                                }});
            }
            const auto rewarded = merged["timeRewarded"].integer64();
            const auto rewardedSong = merged["songIdRewarded"].text();
            if (rewarded && rewardedSong)
                setTimeGotChallengeReward(*rewarded, *rewardedSong);
            mergeRecords(result["records"]);
        });
}

void IdentitySync::mergeInfoFromParseById(const std::string& firebaseId,
                                          const std::string& facebookId) {
    const UserData& data = m_context.user.userData;
    if (data.firebaseId != firebaseId || data.facebookId != facebookId)
        return;
    m_context.client.doInCloud("getInfoByFacebookId", {{"facebookId", facebookId}}, *this,
                               [this, firebaseId](JsonView result) {
                                   if (m_context.firebaseId() == firebaseId)
                                       mergeRecords(result["records"]);
                               });
}

void IdentitySync::mergeRecords(JsonView records) {
    for (const auto& [songId, scores] : readSongRecords(records)) {
        for (const Instrument instrument : allInstruments) {
            if (const auto& score = scores[instrument]) {
                updateScore({.songId = songId,
                             .instrument = instrument,
                             .score = score->score,
                             .star = score->star.value_or(0)});
            }
        }
    }
    m_context.user.buildUserRankBySong();
}

void IdentitySync::takeFriends(const std::vector<FacebookPerson>& friends) {
    for (const FacebookPerson& person : friends) {
        getFriendUid(person.id, {*this, [this, person](bool isError) {
                                     if (isError || !m_friendIds.contains(person.id))
                                         return;
                                     Friend& entry = m_context.user.friendData[person.id];
                                     entry.name = person.name;
                                     entry.facebookId = person.id;
                                     getFriendInfo(m_friendIds[person.id], person.id);
                                 }});
    }
}

void IdentitySync::getFriendUid(const std::string& facebookId, Callback<bool> onDone) {
    if (m_friendIds.contains(facebookId))
        return onDone(false);
    const auto path = DatabasePath::of({"IdReference", facebookId});
    if (!path)
        return onDone(true);
    m_context.database.getData(*path, *this, [this, facebookId, onDone](const RestReply& reply) {
        if (const auto id = JsonView(Database::valueOf(reply)).text(); id && !reply.isError)
            m_friendIds[facebookId] = *id;
        onDone(reply.isError);
    });
}

void IdentitySync::getFriendInfo(const std::string& firebaseId, const std::string& facebookId) {
    const auto path = DatabasePath::of({"Users", firebaseId});
    if (!path)
        return;
    m_context.database.getData(*path, *this, [=, this](const RestReply& reply) {
        const auto profile = Database::valueOf(reply);
        if (!profile || !profile->is_object())
            return;
        const UserProfile seen = UserProfile::fromJson(*profile);
        Friend& entry = m_context.user.friendData[facebookId];
        entry.googleId = seen.googleId;
        entry.facebookId = seen.facebookId.value_or(facebookId);
        const std::vector<std::string> songs = recordedSongs(*profile);
        if (songs.empty())
            return;
        auto countdown = std::make_shared<Countdown>(songs.size(), [this] {
            m_context.user.saveFriendData();
            m_context.user.buildUserRankBySong();
        });
        for (const std::string& key : songs) {
            const auto record = *DatabasePath::of({"Records", key, firebaseId});
            m_context.database.getData(record, *this, [=, this](const RestReply& answer) {
                const auto value = Database::valueOf(answer);
                if (value && value->is_object()) {
                    const std::string songId = JsonView(*value)["songId"].text().value_or(key);
                    m_context.user.friendData[facebookId].records[songId] =
                        SongScores::fromRecord(*value);
                }
                countdown->tick();
            });
        }
    });
}

void IdentitySync::setTimeGotChallengeReward(std::int64_t startTime, const std::string& songId) {
    const auto firebaseId = m_context.firebaseId();
    if (!firebaseId)
        return;
    m_context.challenge.skipRetrieveLastChallenge = true;
    m_context.user.userData.timeRewarded = startTime;
    m_context.user.userData.songIdRewarded = songId;
    m_context.database.updateData(*DatabasePath::of({"Users", *firebaseId}),
                                  {{"timeRewarded", startTime}, {"songRewarded", songId}}, *this);
}

void IdentitySync::updateScoreToDailyChallenge(int score, const std::string& songId) {
    const auto firebaseId = m_context.firebaseId();
    const auto start = m_context.core.settings.dailySongStartedTime;
    if (!firebaseId || !start)
        return;
    const auto path =
        DatabasePath::of({"DailyChallengeResult", std::to_string(*start), *firebaseId});
    const Json run{{"updatedAt", m_context.core.platform.calendar.now()},
                   {"scoreViolin", score},
                   {"songId", songId}};
    m_context.database.setData(*path, run, *this);
}

} // namespace virelle
