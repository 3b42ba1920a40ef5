/*
 * Fetches one file through the download manager and turns its events into progress for listeners.
 * Events arrive in `follow`, which stores and emits the progress until the ended phase passes
 * control to `finish`. `m_progress` doubles as the running flag: it is filled by the first event
 * and emptied by `stop`, on both the normal and the cancelled path.
 */
#include "screens/shell/settings/SoundFontDownload.h"

#include "core/Core.h"
#include "engine/Platform.h"
#include "online/download/DownloadManager.h"
#include "ui/Ui.h"

namespace virelle {

namespace {

constexpr double bytesPerMegabyte = 1'048'576;

SoundFontDownload::Progress progressOf(const DownloadEvent& event) {
    const auto done = static_cast<double>(event.bytesTransferred);
    const auto expected = static_cast<double>(event.bytesEstimated.value_or(0));
    // An unknown or zero total gives a fraction of 0 instead of a division by zero; 512 of 1024
    // bytes gives 0.5.
    return {.fraction = expected > 0 ? done / expected : 0, .megabytes = done / bytesPerMegabyte};
}

} // namespace

SoundFontDownload::SoundFontDownload(Core& core, Ui& ui, DownloadManager& downloads)
    : m_core(core), m_ui(ui), m_downloads(downloads) {}

void SoundFontDownload::start(const std::string& url, const Owner& owner,
                              std::function<void(const FoundFile&)> onDownloaded) {
    m_onDownloaded = {owner, std::move(onDownloaded)};
    m_downloads.init({}, url);
    m_downloads.downloadFile(fileName, *this,
                             [this](const DownloadEvent& event) { follow(event); });
}

void SoundFontDownload::cancel() {
    // The request id arrives with the same event as the progress, so without progress there is no
    // current id to cancel.
    if (!m_progress)
        return;
    m_core.platform.network.cancel(m_requestDownloadId);
    stop();
}

void SoundFontDownload::follow(const DownloadEvent& event) {
    if (event.phase == DownloadEvent::Phase::Ended)
        return finish(event);
    m_requestDownloadId = event.requestId;
    m_progress = progressOf(event);
    progressed.emit(*m_progress);
}

void SoundFontDownload::finish(const DownloadEvent& event) {
    // Progress is cleared first, so the dialog or the callback already finds no download running.
    stop();
    if (event.isError)
        return m_ui.dialog.tell(StringKey::TITLE_ERROR, event.message);
    m_onDownloaded({.name = fileName,
                    .path = m_core.platform.folders.documents / fileName,
                    .size = event.bytesTransferred});
}

void SoundFontDownload::stop() {
    m_progress.reset();
    stopped.emit();
}

} // namespace virelle
