/*
 * Converts one player's results in a song between the table in memory and two JSON forms. The
 * backend's form is flat, while the player's file nests score and star under one key; both take
 * their keys from instrumentTypes. An instrument without a result is left out when writing and
 * stays empty when reading.
 */
#include "online/account/SongScores.h"

#include "core/score/InstrumentType.h"
#include "online/backend/Wire.h"

namespace virelle {

int SongScores::best() const {
    int best = 0;
    for (const Instrument instrument : allInstruments)
        best = std::max(best, (*this)[instrument].value_or(SongScore{}).score);
    return best;
}

SongScores SongScores::fromRecord(JsonView record) {
    SongScores scores;
    for (const Instrument instrument : allInstruments) {
        const InstrumentType& keys = instrumentTypes[instrument];
        // The score decides whether there is a result: a star without an integer score is ignored.
        if (const auto score = record[keys.score].integer())
            scores[instrument] = {*score, record[keys.star].number()};
    }
    return scores;
}

Json SongScores::toRecord() const {
    Json record = Json::object();
    for (const Instrument instrument : allInstruments) {
        if (const auto& result = (*this)[instrument]) {
            record[instrumentTypes[instrument].score] = result->score;
            setIfPresent(record, instrumentTypes[instrument].star, result->star);
        }
    }
    return record;
}

SongScores SongScores::fromPlayed(JsonView entry) {
    SongScores scores;
    for (const Instrument instrument : allInstruments) {
        const JsonView result = entry[instrumentTypes[instrument].score];
        // Here the object itself decides: one without an integer score still makes a result, with
        // score 0.
        if (result.isObject())
            scores[instrument] = {result["score"].integer().value_or(0), result["star"].number()};
    }
    return scores;
}

Json SongScores::toPlayed() const {
    Json entry = Json::object();
    for (const Instrument instrument : allInstruments) {
        if (const auto& result = (*this)[instrument]) {
            // A result of 900 with 2.5 stars becomes {"score": 900, "star": 2.5} under this key.
            Json& stored = entry[instrumentTypes[instrument].score];
            stored["score"] = result->score;
            setIfPresent(stored, "star", result->star);
        }
    }
    return entry;
}

ScoresBySong readSongRecords(JsonView records) {
    ScoresBySong scores;
    for (const JsonView record : records.items()) {
        // A record without a song id is skipped; of two for the same song, the later replaces the
        // earlier whole.
        if (const auto songId = record["songId"].text())
            scores[*songId] = SongScores::fromRecord(record);
    }
    return scores;
}

} // namespace virelle
