/*
 * Checks song parts one song at a time and notes a sentence for each part. The start asks the
 * cloud for its song list, and the reply begins the walk. Each part ends in partDone, either at
 * once or from a download callback, and the last part of a song moves on to the next. The walk's
 * place and the count of open parts are members, because they must last from one callback to the
 * next.
 */
#include "screens/harness/SongPartCheck.h"

#include "core/Core.h"
#include "core/JsonTools.h"
#include "core/songs/SongFiles.h"
#include "core/store/LocalStore.h"
#include "engine/Platform.h"
#include "music/SongData.h"
#include "music/SongLoader.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "screens/Services.h"

#include <nlohmann/json.hpp>

#include <array>

namespace virelle {

namespace {

// In the order of allInstruments, since one index picks from both: 1 is the violin here and must
// be the first instrument there.
constexpr std::array<const char*, 3> instrumentNames = {"violin", "viola", "cello"};
constexpr int instrumentCount = 3;

Instrument instrumentOf(int index) {
    return allInstruments.at(static_cast<std::size_t>(index - 1));
}

// Takes 1 to 3. An index of 0 wraps to a huge position and at() throws, so a wrong index cannot
// read past the names.
std::string nameOf(int index) {
    return instrumentNames.at(static_cast<std::size_t>(index - 1));
}

} // namespace

SongPartCheck::SongPartCheck(Services& services, Print print)
    : m_services(services), m_print(std::move(print)) {}

void SongPartCheck::start() {
    m_print("total song = " + std::to_string(m_services.core.songData.songs().size()));
    m_next = 0;
    m_services.online.parseCloud.getSongList(*this, [this] { checkNextSong(); });
}

void SongPartCheck::saveResults() const {
    m_print(tableToString(m_results).value_or(""));
    m_services.core.store.saveData(m_results, resultFile);
}

void SongPartCheck::checkNextSong() {
    const auto songs = m_services.core.songData.songs();
    m_print("callback index = " + std::to_string(m_next));
    // Also the way out for an empty catalogue. Nothing is saved here; the results stay in memory
    // for saveResults.
    if (m_next >= songs.size())
        return;
    const SongRecord song = songs[m_next++];
    // Set before the loop, because a part found on the device counts itself down inside checkPart.
    // Three local parts go 3, 2, 1, 0 and start the next song from within the last round.
    m_partsLeft = instrumentCount;
    for (int index = 1; index <= instrumentCount; ++index)
        checkPart(song, index);
}

void SongPartCheck::checkPart(const SongRecord& song, int index) {
    Core& core = m_services.core;
    const ResolvedSong part = core.songFiles.getFileByInstrument(song, instrumentOf(index));
    // A part that is on the device but fails to load is still finished: it is noted and not
    // downloaded again.
    if (part.descriptor) {
        const bool loads = core.songLoader.loadSongFromMIDI(*part.descriptor).song.has_value();
        record(song, index,
               loads ? "existed in local, load success" : "existed in local, load fail");
        return partDone(index);
    }
    if (!part.isAvailable[instrumentOf(index)]) {
        record(song, index, "this song does not have instrument: " + nameOf(index));
        return partDone(index);
    }
    // The song is captured by value because the reply can come after the caller's record is gone.
    const auto onDownloaded = [this, song](bool isSuccess, const std::string& file, int at) {
        if (!isSuccess) {
            record(song, at, "this song does not have in parse");
            return partDone(at);
        }
        // The copy points the loader at the downloaded file, while the result stays under the
        // song's own file name.
        SongRecord copy = song;
        copy.file = std::string(SongFiles::downloadDir) + "/" + file;
        copy.baseDir = m_services.platform.folders.documents;
        const bool loads = m_services.core.songLoader.loadSongFromMIDI(copy).song.has_value();
        record(song, at,
               (loads ? "download completed, load success " : "download completed, load fail ") +
                   song.file + " - " + nameOf(at));
        partDone(at);
    };
    m_services.online.parseCloud.downloadSongForTest(song.file, index, *this, onDownloaded);
}

void SongPartCheck::partDone(int index) {
    m_print(std::to_string(index));
    if (--m_partsLeft == 0)
        checkNextSong();
}

// Missing levels are created on the way, and a second message for the same file and instrument
// replaces the first.
void SongPartCheck::record(const SongRecord& song, int index, const std::string& message) {
    m_results[song.file][nameOf(index)] = message;
}

} // namespace virelle
