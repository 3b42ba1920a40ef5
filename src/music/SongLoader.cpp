/*
 * Finds a song's MIDI file, reads it whole and turns it into a playable song or a list of its
 * tracks. Both requests go through findSongFile and openSongFile, then work on the bytes alone in
 * static functions. A failure leaves the song or list unset and puts the reason in the message.
 */
#include "music/SongLoader.h"

#include "engine/io/Files.h"
#include "music/SongBuilder.h"
#include "music/midi/MidiReader.h"

#include <algorithm>

namespace virelle {
namespace {

/// The file name of a shared song comes from outside.
bool staysInsideFolder(const Path& file) {
    return std::all_of(file.begin(), file.end(),
                       [](const Path& part) { return isSafePathComponent(part.string()); });
}

} // namespace

SongLoader::SongLoader(Path resourceFolder) : m_resourceFolder(std::move(resourceFolder)) {}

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

std::optional<Path> SongLoader::findSongFile(const SongRecord& song) const {
    if (song.localPath && isFile(*song.localPath))
        return song.localPath;
    if (!staysInsideFolder(song.file))
        return std::nullopt;
    const Path folder = song.baseDir.value_or(m_resourceFolder);
    // A record whose localPath is set but names no file skips "songs" and is looked for only
    // directly in the folder.
    if (!song.localPath && isFile(folder / "songs" / song.file))
        return folder / "songs" / song.file;
    if (isFile(folder / song.file))
        return folder / song.file;
    return std::nullopt;
}

// Gives nullopt both when no file is found and when reading yields nothing, so callers report
// either case as a missing file.
std::optional<std::string> SongLoader::openSongFile(const SongRecord& song) const {
    const auto path = findSongFile(song);
    // Far beyond any song; a longer file is no MIDI file that the app could play.
    constexpr std::uintmax_t largestSongFile = 16 * 1024 * 1024;
    return path ? readFile(*path, largestSongFile) : std::nullopt;
}

SongLoadResult SongLoader::loadSongFromBytes(std::string_view bytes,
                                             const SongLoadOptions& options) {
    auto events = readMidi(bytes);
    if (!events)
        return {.message = "Cannot convert MIDI to opus!"};
    // This must come before the move below, which empties the events. The track list has no such
    // minimum.
    if (events->tracks.size() < 2)
        return {.message = "No track to play"};
    return SongBuilder::build(toNotes(std::move(*events)), options);
}

TrackListResult SongLoader::getTrackListFromBytes(std::string_view bytes) {
    auto events = readMidi(bytes);
    if (!events)
        return {.message = "Can not convert MIDI to opus!"};

    // Steps are grouped here on times in milliseconds, whereas loadSongFromBytes hands over its
    // notes without this conversion.
    MidiFile file = toNotes(toMilliseconds(std::move(*events)));
    SongTracks::numberNamesakes(file);
    SongTracks tracks;
    for (const MidiTrack& track : file.tracks)
        tracks.add(track);

    std::vector<TrackListEntry> entries;
    for (const auto& [name, notes] : tracks.all()) {
        // Named tracks without notes are left out, so a readable file can give a list that is set
        // but empty.
        if (!notes.empty())
            entries.push_back({name, static_cast<int>(SongBuilder::groupIntoSteps(notes).size())});
    }
    return {.tracks = std::move(entries)};
}

} // namespace virelle
