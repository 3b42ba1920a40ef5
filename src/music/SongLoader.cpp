#include "music/SongLoader.h"

#include "music/SongBuilder.h"
#include "music/midi/MidiReader.h"

#include <fstream>
#include <sstream>

namespace virelle {

SongLoader::SongLoader(std::filesystem::path resourceFolder)
    : m_resourceFolder(std::move(resourceFolder)) {}

SongLoadResult SongLoader::loadSongFromMIDI(const SongRecord& song,
                                            const SongLoadOptions& options) const {
    const auto bytes = openSongFile(song);
    if (!bytes)
        return {.message = "Cannot find the song file!"};
    return loadSongFromBytes(*bytes, options);
}

TrackListResult SongLoader::getTrackList(const SongRecord& song) const {
    const auto bytes = openSongFile(song);
    if (!bytes)
        return {.message = "Can not find the song file!"};
    return getTrackListFromBytes(*bytes);
}

std::optional<std::filesystem::path> SongLoader::findSongFile(const SongRecord& song) const {
    const std::filesystem::path folder = song.baseDir.value_or(m_resourceFolder);
    for (const auto& path :
         {song.localPath.value_or(folder / "songs" / song.file), folder / song.file}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error))
            return path;
    }
    return std::nullopt;
}

std::optional<std::string> SongLoader::openSongFile(const SongRecord& song) const {
    const auto path = findSongFile(song);
    if (!path)
        return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

SongLoadResult SongLoader::loadSongFromBytes(std::string_view bytes,
                                             const SongLoadOptions& options) {
    auto events = readMidi(bytes);
    if (!events)
        return {.message = "Cannot convert MIDI to opus!"};
    if (events->tracks.size() < 2)
        return {.message = "No track to play"};
    return SongBuilder::build(toNotes(std::move(*events)), options);
}

TrackListResult SongLoader::getTrackListFromBytes(std::string_view bytes) {
    auto events = readMidi(bytes);
    if (!events)
        return {.message = "Can not convert MIDI to opus!"};

    SongTracks tracks;
    for (const MidiTrack& track : toNotes(toMilliseconds(std::move(*events))).tracks)
        tracks.add(track);

    std::vector<TrackListEntry> entries;
    for (const auto& [name, notes] : tracks.all()) {
        if (!notes.empty())
            entries.push_back({name, static_cast<int>(SongBuilder::groupIntoSteps(notes).size())});
    }
    return {.tracks = std::move(entries)};
}

} // namespace virelle
