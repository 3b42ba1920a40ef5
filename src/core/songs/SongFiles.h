#pragma once

#include "core/settings/SettingValues.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

#include <map>

namespace virelle {

class LocalStore;
class SongData;
struct Folders;

/// A song resolved for an instrument.
struct ResolvedSong {
    /// The record with the file, the folder and the key of the part to play; absent when no such
    /// part is on the device.
    std::optional<SongRecord> descriptor;
    /// Whose part that is.
    Instrument instrument = Instrument::Violin;
    /// The parts that the song has, on the device or in cloud storage.
    PerInstrument<bool> isAvailable;
};

/// Where a part lies in cloud storage, and its file name once it is downloaded.
struct SongPath {
    std::string storagePath;
    std::string localName;
};

/// Finds each instrument's part of a song: among the resources, among the downloads, or in the
/// catalogue of cloud storage.
class SongFiles {
public:
    /// The documents sub-folder of the downloaded parts.
    static constexpr char downloadDir[] = "songs";

    struct OnlinePart {
        std::optional<std::string> storagePath;
        std::optional<NoteScales> scale;
    };

    SongFiles(const Folders& folders, LocalStore& store, SettingValues& settings,
              SongData& songData);

    /// The parts in cloud storage, by key-safe song id.
    std::map<std::string, PerInstrument<OnlinePart>> songOnlineData;

    /// The part of one instrument. With none named, the part of the instrument in the settings,
    /// else of the next one that has a part on the device.
    ResolvedSong getFileByInstrument(const SongRecord& song,
                                     std::optional<Instrument> instrument = {}) const;

    std::optional<SongPath> getSongPath(const std::string& songId,
                                        Instrument instrument = Instrument::Violin) const;
    std::optional<NoteScales> getScaleFromOnlineData(const std::string& songId,
                                                     Instrument instrument) const;
    /// Moves the setting `instrument` on, unsaved, to one whose part cloud storage has, if any.
    bool changeToAvailableInstrument(const std::string& songId);

    /// Replaces the parts in cloud storage with those of the saved list, unless its check fails.
    void loadSongData();
    /// The same whatever the saved list's check says, for a developer's tool that needs the list
    /// of another device. Without a saved list the parts stay as they are, and it answers false.
    bool loadSongDataUnchecked();
    void saveSongData();

private:
    void readSongData(JsonView catalogue);
    OnlinePart onlinePart(const std::string& songId, Instrument instrument) const;
    std::optional<SongRecord> findPart(const SongRecord& song, Instrument instrument) const;
    void applyKey(const SongRecord& song, Instrument instrument, SongRecord& part) const;

    const Folders& m_folders;
    LocalStore& m_store;
    SettingValues& m_settings;
};

} // namespace virelle
