/*
 * Works out which file on the device holds an instrument's part of a song, which key goes with it,
 * and where cloud storage keeps it. getFileByInstrument walks the instruments from the one in the
 * settings, lets findPart look for a file and applyKey set the key. Cloud lookups go through
 * onlinePart into songOnlineData, which the constructor fills from the song catalogue and the load
 * methods refill from the saved list. Lookups in that map pass the id through removeInvalidSymbol,
 * whereas file names use the id as it is.
 */
#include "core/songs/SongFiles.h"

#include "core/Utilities.h"
#include "core/score/InstrumentType.h"
#include "core/store/LocalStore.h"
#include "engine/io/Folders.h"
#include "music/SongData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace virelle {

namespace {

constexpr char catalogueFile[] = "Songs.data";
constexpr char resourceDir[] = "songs";

std::optional<std::string> partName(const SongRecord& song, Instrument instrument) {
    // The violin's part is the song's own file, so it always has a name; viola and cello may have
    // none.
    return PerInstrument<std::optional<std::string>>{song.file, song.viola, song.cello}[instrument];
}

std::optional<NoteScales> ownKey(const SongRecord& song, Instrument instrument) {
    using Names = PerInstrument<std::optional<std::string>>;
    const auto chord = Names{song.chordType, song.chordViola, song.chordCello}[instrument];
    const auto scale = Names{song.scaleType, song.scaleViola, song.scaleCello}[instrument];
    // Half a key counts as none: a chord without its scale sends applyKey to the cloud list.
    return chord && scale ? std::optional(NoteScales{*chord, *scale}) : std::nullopt;
}

std::string downloadName(const std::string& songId, Instrument instrument) {
    return instrumentTypes[instrument].prefix + songId;
}

bool holdsFile(const Path& folder, const std::string& name) {
    return isSafePathComponent(name) && isFile(folder / name);
}

auto instrumentsFrom(Instrument first) {
    auto order = allInstruments;
    // The order wraps round: from A, B, C a start at B gives B, C, A, so none is left out.
    std::ranges::rotate(order, std::ranges::find(order, first));
    return order;
}

} // namespace

SongFiles::SongFiles(const Folders& folders, LocalStore& store, SettingValues& settings,
                     SongData& songData)
    : m_folders(folders), m_store(store), m_settings(settings) {
    // Cloud storage holds a copy of every part that the catalogue names.
    for (const SongRecord& song : songData.songs()) {
        for (const Instrument instrument : allInstruments) {
            if (partName(song, instrument))
                songOnlineData[removeInvalidSymbol(song.file)][instrument].storagePath =
                    "Songs/" + song.file + "/" + downloadName(song.file, instrument);
        }
    }
}

ResolvedSong SongFiles::getFileByInstrument(const SongRecord& song,
                                            std::optional<Instrument> instrument) const {
    // A tutorial is taken as it stands, for the violin alone, without a look at the disk or the
    // cloud list.
    if (song.isTutorial)
        return {.descriptor = song, .isAvailable = {.violin = true}};

    ResolvedSong resolved;
    for (const Instrument candidate : instrumentsFrom(m_settings.instrument)) {
        // Filled in for each instrument, which is why the loop goes on after a part has been
        // found.
        resolved.isAvailable[candidate] =
            partName(song, candidate) || onlinePart(song.file, candidate).storagePath;
        // With no instrument named, value_or compares the candidate with itself, so each is tried
        // until one has a file. With one named, the others are skipped.
        if (resolved.descriptor || candidate != instrument.value_or(candidate))
            continue;
        resolved.descriptor = findPart(song, candidate);
        if (resolved.descriptor) {
            resolved.instrument = candidate;
            applyKey(song, candidate, *resolved.descriptor);
        }
    }
    return resolved;
}

std::optional<SongRecord> SongFiles::findPart(const SongRecord& song, Instrument instrument) const {
    const auto found = [&](const std::string& name, std::optional<Path> folder) {
        SongRecord part = song;
        part.file = name;
        part.baseDir = std::move(folder);
        return part;
    };
    if (const auto name = partName(song, instrument)) {
        // A song with a localPath is accepted without looking for the file. Here the part ends up
        // without a baseDir, even if the song had one.
        if (song.localPath || holdsFile(m_folders.resources / resourceDir, *name))
            return found(*name, std::nullopt);
        if (song.baseDir && holdsFile(*song.baseDir, *name))
            return found(*name, song.baseDir);
    }
    // Also reached when the record names no part for this instrument, so a part known only from
    // the cloud list is found once it is downloaded.
    const std::string downloaded = downloadName(song.file, instrument);
    if (holdsFile(m_folders.documents / downloadDir, downloaded))
        return found(downloaded, m_folders.documents);
    return std::nullopt;
}

void SongFiles::applyKey(const SongRecord& song, Instrument instrument, SongRecord& part) const {
    auto key = ownKey(song, instrument);
    if (!key)
        key = getScaleFromOnlineData(song.file, instrument);
    // With no key from either source, the part keeps the chordType and scaleType copied from the
    // song, which are the violin's.
    if (key) {
        part.chordType = key->chordType;
        part.scaleType = key->scaleType;
    }
}

std::optional<SongPath> SongFiles::getSongPath(const std::string& songId,
                                               Instrument instrument) const {
    const auto storagePath = onlinePart(songId, instrument).storagePath;
    // The local name contains the id itself, not its key-safe form, so the id has to be usable as
    // a file name.
    if (!storagePath || !isSafePathComponent(songId))
        return std::nullopt;
    return SongPath{*storagePath, downloadName(songId, instrument)};
}

std::optional<NoteScales> SongFiles::getScaleFromOnlineData(const std::string& songId,
                                                            Instrument instrument) const {
    return onlinePart(songId, instrument).scale;
}

bool SongFiles::changeToAvailableInstrument(const std::string& songId) {
    for (const Instrument candidate : instrumentsFrom(m_settings.instrument)) {
        if (onlinePart(songId, candidate).storagePath) {
            // The search starts at the current instrument, so the setting keeps its value when
            // that one has a part.
            m_settings.instrument = candidate;
            return true;
        }
    }
    return false;
}

SongFiles::OnlinePart SongFiles::onlinePart(const std::string& songId,
                                            Instrument instrument) const {
    // An unknown song gives an empty part and adds no entry to the map.
    const auto entry = songOnlineData.find(removeInvalidSymbol(songId));
    return entry == songOnlineData.end() ? OnlinePart() : entry->second[instrument];
}

void SongFiles::loadSongData() {
    const StoredData stored = m_store.loadData(catalogueFile, Protection::Protected);
    readSongData(stored.trusted());
}

bool SongFiles::loadSongDataUnchecked() {
    // Asked first, because readSongData clears the current parts before it reads.
    if (!m_store.fileExists(catalogueFile))
        return false;
    const StoredData stored = m_store.loadData(catalogueFile, Protection::Protected);
    readSongData(stored.value());
    return true;
}

void SongFiles::readSongData(JsonView catalogue) {
    songOnlineData.clear();
    for (const auto& [key, entry] : catalogue.members()) {
        for (const Instrument instrument : allInstruments) {
            const InstrumentType& type = instrumentTypes[instrument];
            OnlinePart& part = songOnlineData[key][instrument];
            part.storagePath = entry[type.file].text();
            // A key is the chord type followed by the scale type, the order in which saveSongData
            // writes them. A list of any other length leaves the part without a key.
            if (const auto pair = entry[type.scale].texts(); pair.size() == 2)
                part.scale = NoteScales{pair[0], pair[1]};
        }
    }
}

void SongFiles::saveSongData() {
    Json catalogue = Json::object();
    for (const auto& [key, parts] : songOnlineData) {
        for (const Instrument instrument : allInstruments) {
            const InstrumentType& type = instrumentTypes[instrument];
            const OnlinePart& part = parts[instrument];
            // Absent members are not written, so a song with neither a path nor a key gets no
            // entry at all.
            if (part.storagePath)
                catalogue[key][type.file] = *part.storagePath;
            if (const auto& scale = part.scale)
                catalogue[key][type.scale] = Json::array({scale->chordType, scale->scaleType});
        }
    }
    m_store.saveData(catalogue, catalogueFile, Protection::Protected);
}

} // namespace virelle
