#pragma once

#include "music/Instrument.h"
#include "music/LoadedSong.h"
#include "music/SongRecord.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace virelle {

/// With a `trackName` and without `setViolin` the loader stops after the melody, as a preview of
/// one track needs it.
struct SongLoadOptions {
    /// Names the melody track, wholly or in part; "melody" when absent.
    std::optional<std::string> trackName;
    /// Makes the melody track play the player's instrument, the violin unless `instrument` says
    /// otherwise.
    bool setViolin = false;
    Instrument instrument = Instrument::Violin;
};

struct SongLoadResult {
    std::optional<LoadedSong> song;
    /// Why there is no song, in words for the player.
    std::string message;
    /// Set when the player has to choose the melody track: how many tracks play the violin.
    std::optional<int> violinTrackCount;
};

struct TrackListEntry {
    std::string name;
    int stepCount = 0;

    bool operator==(const TrackListEntry&) const = default;
};

struct TrackListResult {
    /// The tracks that have notes, in file order.
    std::optional<std::vector<TrackListEntry>> tracks;
    /// Why there is no list.
    std::string message;
};

/// Turns a song's MIDI file into a LoadedSong. It keeps nothing between calls.
///
///     const auto result = loader.loadSongFromMIDI(song, {.setViolin = true});
///     if (result.song)
///         play(*result.song);
class SongLoader {
public:
    explicit SongLoader(std::filesystem::path resourceFolder);

    SongLoadResult loadSongFromMIDI(const SongRecord& song,
                                    const SongLoadOptions& options = {}) const;
    TrackListResult getTrackList(const SongRecord& song) const;

    /// Where the song's file lies: at `localPath`, else under "songs/" in its folder; failing that,
    /// directly in its folder.
    std::optional<std::filesystem::path> findSongFile(const SongRecord& song) const;
    /// The bytes of that file.
    std::optional<std::string> openSongFile(const SongRecord& song) const;

    static SongLoadResult loadSongFromBytes(std::string_view bytes,
                                            const SongLoadOptions& options = {});
    static TrackListResult getTrackListFromBytes(std::string_view bytes);

private:
    std::filesystem::path m_resourceFolder;
};

} // namespace virelle
