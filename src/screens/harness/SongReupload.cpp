/*
 * Sends listed song parts through the device, one entry after another. The start checks the
 * deployment, reads the whole table and sets a timer; from then on sendNext, download and upload
 * hand over to each other through callbacks. The member m_next is the walk's place, and it moves
 * on only past a skipped entry or after a successful upload. A download that fails too often or a
 * failed upload therefore ends the chain, and the rest of the table is not sent.
 */
#include "screens/harness/SongReupload.h"

#include "core/Core.h"
#include "core/score/InstrumentType.h"
#include "core/songs/SongFiles.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/net/Url.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "plugins/Plugins.h"
#include "plugins/cloud/CloudStorage.h"
#include "screens/Services.h"
#include "screens/harness/HarnessPrint.h"

#include <nlohmann/json.hpp>

namespace virelle {

SongReupload::SongReupload(Services& services, Print print)
    : m_services(services), m_print(std::move(print)) {}

void SongReupload::start() {
    const Deployment& deployment = m_services.platform.deployment;
    // Tested before any file is read, so a deployment without these values ends with a single
    // message.
    if (deployment.storage.url.empty() || deployment.harness.masterKey.empty())
        return m_print("the song re-upload: no storage address or master key in the deployment, "
                       "so nothing is sent");
    if (!readTable())
        return;
    m_print(printLine(tableFile, m_table.size()));
    // A missing list is only reported, and the walk goes on.
    if (!m_services.core.songFiles.loadSongDataUnchecked())
        m_print("no saved song list in the documents folder: the catalogue's parts stay");
    // A table of 177 entries stops here, while one of 178 still has a single entry to send.
    if (m_table.size() < firstEntry)
        return m_print(printLine(tableFile, "has no entry", firstEntry, "so nothing is sent"));
    // Entries count from 1 and the vector from 0, so entry 178 is index 177. Setting it here makes
    // a second start begin at the same place.
    m_next = firstEntry - 1;
    timers().after(startDelay, *this, [this] { sendNext(); });
}

bool SongReupload::readTable() {
    const auto text = readFile(m_services.platform.folders.documents / tableFile);
    if (!text) {
        m_print(printLine(tableFile, "is not in the documents folder, so nothing is sent"));
        return false;
    }
    const auto table = parseJson(*text);
    if (!JsonView(table).isArray()) {
        m_print(printLine(tableFile, "is not a JSON list of entries, so nothing is sent"));
        return false;
    }
    // Cleared first so that a repeated start does not append the table to itself.
    m_table.clear();
    // An unusable entry keeps its slot as an empty optional. Dropping it would shift the ones
    // after it, and the printed numbers would no longer match the file.
    for (const JsonView entry : JsonView(table).items())
        m_table.push_back(entryOf(entry));
    return true;
}

std::optional<SongReupload::Entry> SongReupload::entryOf(JsonView entry) {
    const auto songId = entry["songId"].text();
    const auto instrument = entry["instrument"].text();
    // The song id goes on to both the download and the upload, so one that fails the path
    // component test is dropped like a missing one.
    if (!songId || !isSafePathComponent(*songId) || !instrument)
        return std::nullopt;
    for (const Instrument candidate : allInstruments) {
        // The text must equal the catalogue's member name exactly, so "violinFile" gives number 1
        // and "violin" gives no entry.
        if (*instrument == instrumentTypes[candidate].file)
            return Entry{*songId, *instrument, instrumentNumber(candidate)};
    }
    return std::nullopt;
}

void SongReupload::sendNext() {
    for (; m_next < m_table.size(); ++m_next) {
        if (const auto& entry = m_table[m_next]) {
            m_print(printLine("\nsongId = ", entry->songId, ", instrument = ", entry->index));
            // Returns without moving m_next, which stays on this entry until its upload has
            // succeeded.
            return download(*entry, 1);
        }
        m_print(
            printLine("entry", m_next + 1, "skipped: it names no song id or no known instrument"));
    }
    m_print(printLine("the song re-upload reached the end of", tableFile, "after entry",
                      m_table.size()));
}

void SongReupload::download(const Entry& entry, int attempt) {
    const auto onDownloaded = [this, entry, attempt](bool isSuccess, const std::string& file, int) {
        if (isSuccess)
            return upload(entry, file);
        // Attempts count from 1: the first and second failures each ask again, and the third ends
        // the walk.
        if (attempt < downloadTries) {
            m_print("download failed, retry download this song");
            return download(entry, attempt + 1);
        }
        m_print(printLine("download failed", downloadTries, "times, so the walk stops at entry",
                          m_next + 1));
    };
    m_services.online.parseCloud.downloadSongForTest(entry.songId, entry.index, *this,
                                                     onDownloaded);
}

void SongReupload::upload(const Entry& entry, const std::string& file) {
    // The same relative path serves the prints and, joined to the documents folder, the upload.
    // Printing this form keeps the device's full path out of the output.
    const std::string inDocuments = std::string(SongFiles::downloadDir) + "/" + file;
    m_print(printLine("send to firebase storage ", inDocuments));
    const Deployment& deployment = m_services.platform.deployment;
    // The key opens the server's own folders, so it goes to the own backend alone.
    StorageSession operatorSession;
    if (isSameOrigin(deployment.storage.url, deployment.backend.url))
        operatorSession.masterKey = deployment.harness.masterKey;
    m_services.core.plugins.cloudStorage.uploadToFirebase(
        entry.songId, file, m_services.platform.folders.documents / inDocuments, operatorSession,
        *this, [this, inDocuments](const std::optional<std::string>& storagePath) {
            if (!storagePath)
                return m_print(printLine("uploadToFirebase failed, path = ", inDocuments));
            m_print("uploadToFirebase success, download next song");
            // Moved on before sendNext, which would otherwise send the same entry again.
            ++m_next;
            sendNext();
        });
}

} // namespace virelle
