/*
 * Works out the highest possible score of a song part and keeps it by song id and score key.
 * setMaxScore loads the MIDI file, adds up the melody and saves the whole table at once, while
 * getMaxScore only looks a value up. A caller that needs a number therefore calls setMaxScore
 * first, as getStarNumberByScore does. The instrument decides which note of each step is counted.
 */
#include "core/score/MaxScores.h"

#include "core/score/InstrumentType.h"
#include "core/score/Levels.h"
#include "core/settings/SettingValues.h"
#include "core/store/LocalStore.h"
#include "music/SongData.h"
#include "music/SongLoader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace virelle {

namespace {

constexpr char fileName[] = "Score.data";
constexpr int pointsPerStep = 15;
constexpr int pointsPerHeldSecond = 50;
constexpr Milliseconds longestShortNote = 500ms;

} // namespace

MaxScores::MaxScores(LocalStore& store, const SettingValues& settings, SongData& songData,
                     const SongLoader& songLoader)
    : m_store(store), m_settings(settings), m_songData(songData), m_songLoader(songLoader) {}

void MaxScores::loadScoreData() {
    m_scoreData.clear();
    const StoredData stored = m_store.loadData(fileName, Protection::Protected);
    for (const auto& [songId, scores] : stored.trusted().members()) {
        for (const auto& [key, score] : scores.members()) {
            // An entry that is no integer gives an empty optional, which compares less than 0 and
            // is dropped along with negative scores.
            if (score.integer() >= 0)
                m_scoreData[songId][key] = *score.integer();
        }
    }
}

void MaxScores::saveScoreData() {
    m_store.saveData(m_scoreData, fileName, Protection::Protected);
}

void MaxScores::setMaxScore(const std::string& songId, const SongRecord& songByInstrument,
                            std::optional<Instrument> instrument) {
    const std::string key = keyOf(songByInstrument, instrument);
    if (!songByInstrument.isRecord && find(songId, key))
        return;
    const auto song = m_songLoader.loadSongFromMIDI(songByInstrument).song;
    if (!song)
        return;
    m_scoreData[songId][key] = maxScoreOf(*song, instrument.value_or(m_settings.instrument));
    saveScoreData();
}

std::optional<int> MaxScores::getMaxScore(const SongRecord& song,
                                          std::optional<Instrument> instrument) const {
    return find(song.file, keyOf(song, instrument));
}

double MaxScores::getStarNumberByScore(double score, const std::string& songId) {
    const SongRecord* const song = m_songData.getSongById(songId);
    if (!song)
        return 0;
    // The entry is stored under songId but read back under the record's file, so the two have to
    // be the same. A song that won't load and has no entry yet gives 0 stars.
    setMaxScore(songId, *song, Instrument::Violin);
    const auto maximum = getMaxScore(*song, Instrument::Violin);
    return maximum ? getScoreGain(score / *maximum).star : 0;
}

int MaxScores::maxScoreOf(const LoadedSong& song, Instrument instrument) {
    // The first tempo holds for the whole song, and front() needs at least one tempo event.
    const int tempo = song.tempo_events.front().tempo;
    double total = 0;
    for (const MelodyStep& step : song.melody) {
        const SongNote& note = getPlayNoteInStep(step.notes, instrument);
        const Milliseconds length = song.ticksToTime(note.duration, tempo);
        total += pointsPerStep;
        // A note of 1200 ms gives 15 + 50 × 1200 / 1000 = 75 points, one of 500 ms just 15.
        if (length > longestShortNote)
            total += std::floor(pointsPerHeldSecond * length.count() / 1000);
    }
    // The limit is applied while the total is a double, since casting one beyond the range of int
    // is undefined.
    return static_cast<int>(std::min<double>(total, std::numeric_limits<int>::max()));
}

std::string MaxScores::keyOf(const SongRecord& song, std::optional<Instrument> instrument) const {
    if (song.isRecord)
        return instrumentTypes.violin.record;
    return instrumentTypes[instrument.value_or(m_settings.instrument)].score;
}

std::optional<int> MaxScores::find(const std::string& songId, const std::string& key) const {
    const auto scores = m_scoreData.find(songId);
    if (scores == m_scoreData.end() || !scores->second.contains(key))
        return std::nullopt;
    return scores->second.at(key);
}

} // namespace virelle
