/*
 * Resolves a song id and an instrument number to a storage path, then to an address, and downloads
 * the MIDI file found there. A missing link in that chain is answered before `download` returns;
 * otherwise the outcome of the transfer gives the answer.
 */
#include "online/download/SongPartDownload.h"

#include "core/Core.h"
#include "core/songs/SongFiles.h"
#include "engine/io/Files.h"
#include "music/Instrument.h"
#include "online/download/DownloadTask.h"
#include "plugins/Plugins.h"
#include "plugins/cloud/CloudStorage.h"

namespace virelle {

namespace {

/// Some servers answer a missing file with an error page and a success status.
bool isMidiFile(const Path& file) {
    // An unreadable file reads as empty here, and so is refused as well.
    return readFile(file).value_or("").starts_with("MThd");
}

} // namespace

SongPartDownload::SongPartDownload(Core& core) : m_core(core) {}

void SongPartDownload::download(const std::string& songId, int instrumentIndex,
                                OnDownloaded onDownloaded) {
    const auto instrument = instrumentFromNumber(instrumentIndex);
    // Each step passes an empty optional on, so the one check of `url` covers a bad number, an
    // unknown part and a missing address, and also proves that `path` is set.
    const auto path = instrument ? m_core.songFiles.getSongPath(songId, *instrument) : std::nullopt;
    const auto url =
        path ? m_core.plugins.cloudStorage.getFileURLByPath(path->storagePath) : std::nullopt;
    if (!url)
        return onDownloaded(false, {}, instrumentIndex);
    DownloadTask(
        m_core.platform,
        {.url = *url,
         .filename = path->localName,
         .downloadedDir = SongFiles::downloadDir,
         .onComplete = [onDownloaded, name = path->localName,
                        instrumentIndex] { onDownloaded(true, name, instrumentIndex); },
         .onFailed = [onDownloaded, instrumentIndex] { onDownloaded(false, {}, instrumentIndex); },
         .accepts = isMidiFile})
        .start(*this);
}

} // namespace virelle
