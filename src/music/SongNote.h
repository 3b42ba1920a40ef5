#pragma once

#include <string>

namespace virelle {

/// One note of a song, or one that the player sounds: a fingerboard press sets only pitch, channel
/// and velocity.
struct SongNote {
    /// The MIDI key, 0 to 127.
    int pitch = 0;
    /// In ticks from the beginning of the song.
    double start = 0;
    /// In ticks.
    double duration = 0;
    int channel = 0;
    int velocity = 0;
    /// The track that an accompaniment note comes from; empty for melody notes.
    std::string trackName;

    bool operator==(const SongNote&) const = default;
};

} // namespace virelle
