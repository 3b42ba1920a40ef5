/*
 * Chooses how a song's part is fetched, and passes the song on once it is there. getSongOnline
 * first looks for a path for the wanted instrument, then for a storage path in the record, then
 * for another instrument. The storage path leads to getByStoragePath; the other two end in a
 * download by song id, which reads its instrument from the settings.
 */
#include "screens/play/PartFetcher.h"

#include "core/Core.h"
#include "core/Utilities.h"
#include "core/settings/ApplicationSettings.h"
#include "core/songs/CachedLists.h"
#include "core/songs/SongFiles.h"
#include "engine/Platform.h"
#include "engine/io/Files.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"
#include "ui/Ui.h"

namespace virelle {

std::optional<SongRecord> PartFetcher::sharedSongRecord(const PortalSong& song) const {
    SongRecord record{.file = checkFileExtension(song.songId),
                      .title = song.title,
                      .author = song.author.value_or("Shared"),
                      .isShared = true,
                      .songPath = song.violinFile,
                      .revision = song.revision.value_or(1)};
    // The id is about to become part of a path, so it is checked before downloadPath uses it.
    if (!isSafePathComponent(record.file))
        return std::nullopt;
    if (isFile(downloadPath(record.file)))
        record.localPath = downloadPath(record.file);
    return record;
}

void PartFetcher::getSongOnline(const SongRecord& song, Instrument instrument, const Owner& owner,
                                OnFetched onFetched) const {
    Core& core = m_services.core;
    if (core.songFiles.getSongPath(song.file, instrument)) {
        // The setting has to change before the download below, which reads it.
        core.settings.instrument = instrument;
    } else if (song.songPath) {
        getByStoragePath(song, owner, std::move(onFetched));
        return;
    } else if (!core.songFiles.changeToAvailableInstrument(song.file)) {
        // With no part to fetch, onFetched is not called.
        m_services.online.firebase.showSongNotAvailable(song.file);
        return;
    }
    m_services.online.firebase.downloadSongBySongId(
        song.file, core.settings.instrument, owner,
        [song, onFetched = std::move(onFetched)] { onFetched(song); });
}

void PartFetcher::getByStoragePath(SongRecord song, const Owner& owner, OnFetched onFetched) const {
    Core& core = m_services.core;
    // sharedSongRecord fills the storage path from the violin file, so the instrument that was
    // asked for gives way to the violin.
    core.settings.instrument = Instrument::Violin;
    // The path is set before the file is there, so that the copy captured below already carries
    // it.
    song.localPath = downloadPath(song.file);
    // The revision is noted even when the player has moved on, since the file is there.
    m_services.online.firebase.getURLFromStoragePath(
        *song.songPath, song.file, m_services.ui,
        [&core, song, answer = Callback<const SongRecord&>(owner, std::move(onFetched))] {
            if (song.isShared)
                core.cachedLists.storeRevision(song);
            answer(song);
        });
}

Path PartFetcher::downloadPath(const std::string& file) const {
    return m_services.platform.folders.documents / SongFiles::downloadDir / file;
}

} // namespace virelle
