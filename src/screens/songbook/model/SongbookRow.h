#pragma once

#include "music/SongRecord.h"

#include <string>

namespace virelle {

/// One line of a songbook's list.
struct SongbookRow {
    enum class Kind {
        Header,
        /// Stands in for the files of an empty group.
        Message,
        Song,
        /// One of the player's recordings, which may be deleted.
        Recording,
        /// A MIDI file found on the device.
        MidiFile,
    };

    Kind kind = Kind::Song;
    /// What a header or a message says; for a song, the name of its group.
    std::string text;
    SongRecord song;

    bool isFile() const { return kind == Kind::Recording || kind == Kind::MidiFile; }
    bool hasSong() const { return kind == Kind::Song || isFile(); }
};

} // namespace virelle
