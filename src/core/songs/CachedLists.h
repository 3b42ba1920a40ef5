#pragma once

#include "core/store/StoredData.h"

#include <map>

namespace virelle {

class LocalStore;
struct SongRecord;

/// What the app keeps on the device of the lists that it gets online. Each is loaded by its first
/// user. Those whose form is the online layer's business pass through as JSON.
class CachedLists {
public:
    explicit CachedLists(LocalStore& store) : m_store(store) {}

    /// Song ids in the backend's order, some of them in their key-safe form.
    std::vector<std::string> topHitList;
    void loadTopHitList();
    void saveTopHitList();

    /// The revision of each shared song's copy on the device, by file name.
    std::map<std::string, int> sharedSongData;
    void loadSharedSongData();
    void saveSharedSongData();
    /// Whether a shared song must be downloaded again. One not seen before is listed as revision 1.
    bool hasNewRevision(const SongRecord& song);
    /// Records that the copy on the device is now the song's revision.
    void storeRevision(const SongRecord& song);

    /// The community's shared-song entries.
    StoredData loadAllSharedSongData() const;
    void saveAllSharedSongData(const Json& entries);

    /// The public profiles of community users, by user id.
    StoredData loadFirebaseUserData() const;
    void saveFirebaseUserData(const Json& profiles);

    /// Empty when there is no cache, and nothing when it fails its check.
    std::optional<StoredData> loadLeaderboardFromLocal(const std::string& songId) const;
    void saveLeaderboardToLocal(const std::string& songId, const Json& data);

private:
    LocalStore& m_store;
};

} // namespace virelle
