#pragma once

#include "music/Instrument.h"

#include <string>

namespace virelle {

/// The outcome of one play of a song.
struct SongResult {
    std::string songId;
    Instrument instrument = Instrument::Violin;
    int score = 0;
    /// Absent when the song's maximum score is not known.
    std::optional<double> star;
};

} // namespace virelle
