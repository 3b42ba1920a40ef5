// The part of User that reads and writes its four files.

#include "core/Core.h"
#include "core/store/LocalStore.h"
#include "engine/io/Text.h"
#include "online/account/PlayGrant.h"
#include "online/account/User.h"
#include "online/backend/Session.h"
#include "online/backend/Wire.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

// These names tie the app to data already stored: under a new name, the old data would no longer
// be found.
constexpr char userFile[] = "User.data";
constexpr char friendsFile[] = "Friends.data";
constexpr char playedSongsFile[] = "PlayedSongs.data";
constexpr char rankFile[] = "SongsRank.data";

/// A longer one is an id of the identity service, which the backend does not know.
constexpr std::size_t longestUid = 12;

RankRow readRankRow(JsonView json) {
    RankRow row{UserProfile::fromJson(json), json["score"].integer().value_or(0),
                json["me"].flag().value_or(false)};
    // The name has its own key in this file, so it is set after the profile has been read; a
    // missing one becomes empty.
    row.user.displayName = json["name"].text().value_or("");
    return row;
}

Json writeRankRow(const RankRow& row) {
    Json json = row.user.toJson();
    // The profile writes the name under its own key, which is swapped here for the one that
    // readRankRow expects.
    json.erase("displayName");
    json["name"] = row.user.displayName;
    json["score"] = row.score;
    if (row.me)
        json["me"] = true;
    return json;
}

} // namespace

void User::load() {
    // The record goes first, because an older one may still hold the played songs, which are moved
    // to their own file before loadPlayedSongs reads it. The leftover grant is settled last, once
    // all the tables are filled.
    loadUserData();
    loadFriendData();
    loadPlayedSongs();
    loadRankData();
    PlayGrant::settleLeftover(*this, m_core.store);
}

void User::loadUserData() {
    const StoredData stored = m_core.store.loadData(userFile, Protection::Protected);
    userData = UserData::fromJson(stored.trusted());
    refactorUserData(stored.trusted());
}

// Corrects the record that has just been read, using keys of older forms. It runs at each load,
// for a current record too, and ends by writing the record back.
void User::refactorUserData(JsonView stored) {
    // The songs are stored before the record is rewritten, so that an interruption in between does
    // not lose them.
    if (stored["playedSongs"].isPresent())
        m_core.store.saveData(stored["playedSongs"].json(), playedSongsFile, Protection::Protected);
    const auto idProvider = stored["idProvider"].text();
    if (idProvider == "Email/Password")
        userData.providerId = Provider::Email;
    if (const auto photoUrl = stored["photoURL"].text())
        userData.photoUrl = photoUrl;
    // A session kept in the record is a secret in the clear: it moves to the credential storage,
    // and the record below is written without it.
    if (const auto token = stored["sessionToken"].text())
        m_session.start(*token);
    // A uid of 12 characters is kept and one of 13 is not; a missing uid counts as 0 characters.
    const bool hasForeignUid = characterCount(userData.uid.value_or("")) > longestUid;
    // This empties the whole record, experience included, and without a uid the player shows as
    // signed out. Songs moved out above stay in their own file.
    if (idProvider == "Google" || idProvider == "Facebook" || hasForeignUid)
        userData = {};
    saveUserData();
}

void User::saveUserData() {
    m_core.store.saveData(userData.toJson(), userFile, Protection::Protected);
}

void User::loadFriendData() {
    const StoredData stored = m_core.store.loadData(friendsFile, Protection::Protected);
    friendData.clear();
    for (const auto& [id, json] : stored.trusted().members()) {
        Friend& person = friendData[id];
        person.googleId = json["googleId"].text();
        // Without a Google id the friend is taken for a Facebook one, and the table's key stands
        // in for a missing Facebook id: an entry under "123" that holds only a name gets the
        // Facebook id 123.
        if (!person.googleId)
            person.facebookId = json["facebookId"].text().value_or(id);
        person.name = json["name"].text().value_or("");
        // Friends' scores use the backend's flat form, unlike the player's own file, so the two
        // readers cannot be exchanged.
        for (const auto& [songId, record] : json["records"].members())
            person.records[songId] = SongScores::fromRecord(record);
    }
}

void User::saveFriendData() {
    Json json = Json::object();
    for (const auto& [id, person] : friendData) {
        Json records = Json::object();
        for (const auto& [songId, scores] : person.records)
            records[songId] = scores.toRecord();
        json[id] = {{"name", person.name}, {"records", records}};
        setIfPresent(json[id], "facebookId", person.facebookId);
        // An absent Google id has to stay out of the file, since loading tells the two kinds of
        // friend apart by it.
        setIfPresent(json[id], "googleId", person.googleId);
    }
    m_core.store.saveData(json, friendsFile, Protection::Protected);
}

void User::loadPlayedSongs() {
    const StoredData stored = m_core.store.loadData(playedSongsFile, Protection::Protected);
    // Cleared first, so that loading again does not mix old entries with those of the file.
    playedSongs.clear();
    for (const auto& [songId, entry] : stored.trusted().members())
        playedSongs[songId] = SongScores::fromPlayed(entry);
}

void User::savePlayedSongs() {
    // Starting from an object makes an empty table come out as {} and not as null.
    Json json = Json::object();
    for (const auto& [songId, scores] : playedSongs)
        json[songId] = scores.toPlayed();
    m_core.store.saveData(json, playedSongsFile, Protection::Protected);
}

void User::loadRankData() {
    // Saved and loaded without the protection that the other three files ask for; its content can
    // be worked out again from friends and scores.
    const StoredData stored = m_core.store.loadData(rankFile);
    userRank.clear();
    for (const auto& [songId, json] : stored.value().members()) {
        SongRank& rank = userRank[songId];
        rank.myRank = json["myRank"].integer().value_or(1);
        // The rows were saved best first and are appended in that order, so they are not sorted
        // again.
        for (const JsonView row : json["records"].items())
            rank.records.push_back(readRankRow(row));
    }
}

void User::saveRankData() {
    Json json = Json::object();
    for (const auto& [songId, rank] : userRank) {
        Json rows = Json::array();
        for (const RankRow& row : rank.records)
            rows.push_back(writeRankRow(row));
        // Each inner pair starts with a string, so the JSON library builds an object with two keys
        // here, not an array.
        json[songId] = {{"myRank", rank.myRank}, {"records", rows}};
    }
    m_core.store.saveData(json, rankFile);
}

} // namespace virelle
