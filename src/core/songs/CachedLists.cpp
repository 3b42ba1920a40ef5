/*
 * Caches online lists as JSON files through LocalStore: top hits, revisions of shared songs,
 * community entries and profiles, and one leaderboard per song. Revisions and leaderboards are
 * saved as protected files, the rest as plain ones. Both hasNewRevision and storeRevision reload
 * the revisions before using them, so a change made to sharedSongData in memory is lost unless it
 * was saved first.
 */
#include "core/songs/CachedLists.h"

#include "core/store/LocalStore.h"
#include "music/SongRecord.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

constexpr char topHitsFile[] = "TopSongs.data";
// Holds only revision numbers by file name; the community's entries go to sharedSongsFile instead.
constexpr char revisionsFile[] = "SharedSongs.data";
constexpr char sharedSongsFile[] = "AllSharedSong.data";
constexpr char usersFile[] = "FirebaseUsers.data";
constexpr char leaderboardFolder[] = "leaderboard";
constexpr int firstRevision = 1;

Path leaderboardFile(const std::string& songId) {
    return Path(leaderboardFolder) / (songId + ".leaderboard.data");
}

} // namespace

void CachedLists::loadTopHitList() {
    const StoredData stored = m_store.loadData(topHitsFile);
    topHitList = stored.value().texts();
}

void CachedLists::saveTopHitList() {
    m_store.saveData(topHitList, topHitsFile);
}

void CachedLists::loadSharedSongData() {
    sharedSongData.clear();
    const StoredData stored = m_store.loadData(revisionsFile, Protection::Protected);
    for (const auto& [file, entry] : stored.trusted().members())
        sharedSongData[file] = entry["revision"].integer().value_or(firstRevision);
}

void CachedLists::saveSharedSongData() {
    Json data = Json::object();
    for (const auto& [file, revision] : sharedSongData)
        data[file]["revision"] = revision;
    m_store.saveData(data, revisionsFile, Protection::Protected);
}

bool CachedLists::hasNewRevision(const SongRecord& song) {
    if (!song.isShared || !song.revision)
        return false;
    loadSharedSongData();
    // A song not listed yet counts as revision 1 and is saved at once: offered at revision 3 it
    // answers true, at revision 1 false. The iterator stays valid, as saving only reads the map.
    const auto [listed, isNew] = sharedSongData.try_emplace(song.file, firstRevision);
    if (isNew)
        saveSharedSongData();
    return *song.revision > listed->second;
}

void CachedLists::storeRevision(const SongRecord& song) {
    // Saving writes the whole map, so it is loaded first to keep the other songs' entries.
    loadSharedSongData();
    sharedSongData[song.file] = song.revision.value_or(firstRevision);
    saveSharedSongData();
}

StoredData CachedLists::loadAllSharedSongData() const {
    return m_store.loadData(sharedSongsFile);
}

void CachedLists::saveAllSharedSongData(const Json& entries) {
    m_store.saveData(entries, sharedSongsFile);
}

StoredData CachedLists::loadFirebaseUserData() const {
    return m_store.loadData(usersFile);
}

void CachedLists::saveFirebaseUserData(const Json& profiles) {
    m_store.saveData(profiles, usersFile);
}

std::optional<StoredData> CachedLists::loadLeaderboardFromLocal(const std::string& songId) const {
    if (!isSafePathComponent(songId))
        return std::nullopt;
    const StoredData stored = m_store.loadData(leaderboardFile(songId), Protection::Protected);
    return stored.isTampered() ? std::nullopt : std::optional(stored);
}

void CachedLists::saveLeaderboardToLocal(const std::string& songId, const Json& data) {
    // Null and scalar values are ignored, which leaves an earlier cache as it was. The id is
    // checked because it becomes part of a file name.
    if (!data.is_structured() || !isSafePathComponent(songId))
        return;
    m_store.ensureFolderExists(leaderboardFolder);
    m_store.saveData(data, leaderboardFile(songId), Protection::Protected);
}

} // namespace virelle
