#pragma once

#include "music/LoadedSong.h"

#include <map>
#include <string>
#include <vector>

namespace virelle {

/// The tracks of a MIDI file under the names by which songs know them. The loader and the track
/// list both name tracks here, so that a name from the list always finds its track.
class SongTracks {
public:
    struct Track {
        std::string name;
        /// In start order, without track names.
        std::vector<SongNote> notes;
    };

    /// Of several tracks with notes and one name, the last keeps the name. The others get their
    /// number added to it, "Piano (2)", so that none is lost. Call it before adding the tracks.
    static void numberNamesakes(MidiFile& notes);

    /// Files the track of a note list, and returns its name: that of its last name event, or a
    /// made-up one if it has only a program. Other tracks are ignored.
    std::optional<std::string> add(const MidiTrack& track);

    const Track* find(const std::string& name) const;
    /// In file order.
    const std::vector<Track>& all() const { return m_tracks; }

private:
    std::vector<Track> m_tracks;
    std::map<std::string, std::size_t> m_positions;
};

} // namespace virelle
