#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace virelle {

/// A song as it travels between modules: a row of the catalogue, a recording, a MIDI file found
/// on the device or a shared song. Resolved for one instrument, it also describes the part to play.
struct SongRecord {
    /// The file name of the violin part, which is also the song's id everywhere.
    std::string file;
    std::string title;
    std::string author;
    /// Difficulty, from 1.
    int level = 1;
    /// The player's level at which the song counts as newly opened.
    std::optional<int> unlockLevel;

    /// The violin part's key: its root, and "major" or "minor".
    std::optional<std::string> chordType;
    std::optional<std::string> scaleType;

    /// File names of the other parts.
    std::optional<std::string> viola;
    std::optional<std::string> cello;
    /// Keys of the other parts; where one is absent, the violin part's applies.
    std::optional<std::string> chordViola;
    std::optional<std::string> scaleViola;
    std::optional<std::string> chordCello;
    std::optional<std::string> scaleCello;

    /// The folder that holds `file`; absent for the resource folder.
    std::optional<std::filesystem::path> baseDir;
    /// The absolute path of the file, which wins over `file` and `baseDir`.
    std::optional<std::filesystem::path> localPath;

    /// The song of today's challenge.
    bool isDailyFree = false;
    /// A recording, or a MIDI file found on the device.
    bool isRecord = false;
    bool isTutorial = false;
    bool isShared = false;

    /// The portal's id of a shared song.
    std::optional<std::string> songId;
    /// Where a shared song lies in cloud storage.
    std::optional<std::string> songPath;
    /// A higher number than the one recorded on the device means the file must be fetched again.
    std::optional<int> revision;

    bool operator==(const SongRecord&) const = default;
};

} // namespace virelle
