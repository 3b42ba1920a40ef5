/*
 * Brings a song's MIDI file from cloud storage into the download folder, step by step: a song id
 * gives a storage path, the path an address, the address a file. Callers may enter at the id or at
 * the storage path. The activity indicator goes up once a storage path is known, and both the
 * success and the failure route take it down, so a new exit from the chain must do so too.
 */
#include "online/download/SongDownloads.h"

#include "core/Core.h"
#include "core/songs/SongFiles.h"
#include "engine/Platform.h"
#include "online/download/DownloadTask.h"
#include "plugins/Plugins.h"
#include "plugins/cloud/CloudStorage.h"
#include "ui/dialog/Dialog.h"

namespace virelle {

namespace {

// Looks for the chunk name that opens a Standard MIDI File. An unreadable file counts as empty and
// is refused.
bool isMidiFile(const Path& file) {
    const std::string bytes = readFile(file).value_or("");
    return bytes.starts_with("MThd");
}

} // namespace

SongDownloads::SongDownloads(Core& core, Dialog& dialog) : m_core(core), m_dialog(dialog) {}

void SongDownloads::downloadSongBySongId(const std::string& songId, Instrument instrument,
                                         Callback<> onComplete) {
    if (const auto path = m_core.songFiles.getSongPath(songId, instrument))
        return getURLFromStoragePath(path->storagePath, path->localName, std::move(onComplete));
    m_dialog.hideActivityIndicator();
    showSongNotAvailable(songId);
}

void SongDownloads::getURLFromStoragePath(const std::string& storagePath,
                                          const std::string& localName, Callback<> onComplete) {
    m_dialog.showActivityIndicator("Downloading...");
    if (const auto url = m_core.plugins.cloudStorage.getFileURLByPath(storagePath))
        downloadSongByURL(localName, *url, std::move(onComplete));
    else
        fail();
}

void SongDownloads::downloadSongByURL(const std::string& localName, const std::string& url,
                                      Callback<> onComplete) {
    const auto succeed = [this, onComplete] {
        // The indicator goes first, so that one which `onComplete` puts up for its own work is not
        // hidden.
        m_dialog.hideActivityIndicator();
        onComplete();
    };
    const DownloadTask task(m_core.platform, {.url = url,
                                              .filename = localName,
                                              .downloadedDir = SongFiles::downloadDir,
                                              .onComplete = succeed,
                                              .onFailed = [this] { fail(); },
                                              .accepts = isMidiFile});
    task.start(*this);
}

void SongDownloads::showDownloadError() {
    m_dialog.tell(StringKey::TITLE_ERROR, m_core.getString(StringKey::MESSAGE_DOWNLOAD_ERROR));
}

void SongDownloads::showSongNotAvailable(const std::string& songId) {
    Dialog::Message message{.title = m_core.getString(StringKey::TITLE_SORRY),
                            .body = m_core.getString(StringKey::MESSAGE_SONG_NOT_AVAIABLE),
                            .buttons = {m_core.getString(StringKey::OPTION_REPORT),
                                        m_core.getString(StringKey::OPTION_OK)}};
    const Mail report{.to = m_core.platform.deployment.publisher.supportEmail,
                      .subject = "Violin - Song is not available",
                      .body = "This song " + songId + " is not available, please check it out!"};
    // Without a support address a report has nowhere to go, so its button is removed and OK moves
    // from index 1 to 0. The dialog is then shown without the handler below, which would take
    // index 0 for a report.
    if (report.to.empty()) {
        message.buttons.erase(message.buttons.begin());
        return m_dialog.show(message);
    }
    m_dialog.show(message, *this, [this, report](std::size_t button) {
        if (button == 0)
            m_core.platform.urlOpener.composeMail(report);
    });
}

void SongDownloads::fail() {
    m_dialog.hideActivityIndicator();
    showDownloadError();
}

} // namespace virelle
