#pragma once

#include "engine/io/Json.h"
#include "music/Instrument.h"

#include <map>

namespace virelle {

struct SongScore {
    int score = 0;
    /// From 0 to 3 in halves; absent when the song's maximum score was not known.
    std::optional<double> star;

    bool operator==(const SongScore&) const = default;
};

/// One player's best results in one song.
struct SongScores : PerInstrument<std::optional<SongScore>> {
    /// The best score of any instrument, or 0.
    int best() const;

    /// The backend's form: a score key and a star key for each instrument.
    static SongScores fromRecord(JsonView record);
    Json toRecord() const;
    /// The player's own file: a score and a star under each instrument's score key.
    static SongScores fromPlayed(JsonView entry);
    Json toPlayed() const;
};

using ScoresBySong = std::map<std::string, SongScores>;

/// Reads the backend's list of song records.
ScoresBySong readSongRecords(JsonView records);

} // namespace virelle
