#pragma once

#include "music/Instrument.h"

#include <map>
#include <string>

namespace virelle {

class LocalStore;
class SongData;
class SongLoader;
struct LoadedSong;
struct SettingValues;
struct SongRecord;

/// The best score that each song allows on each instrument, worked out once from its melody and
/// kept in a file. Where the instrument is left out, it is the one of the settings.
class MaxScores {
public:
    MaxScores(LocalStore& store, const SettingValues& settings, SongData& songData,
              const SongLoader& songLoader);

    void loadScoreData();
    void saveScoreData();

    /// Works out the maximum of the part `songByInstrument` unless it is known. A recording's is
    /// worked out every time, since another recording may have taken its name.
    void setMaxScore(const std::string& songId, const SongRecord& songByInstrument,
                     std::optional<Instrument> instrument = {});
    std::optional<int> getMaxScore(const SongRecord& song,
                                   std::optional<Instrument> instrument = {}) const;

    /// The stars that anybody's score is worth on a catalogue song's violin part; 0 when unknown.
    double getStarNumberByScore(double score, const std::string& songId);

    /// The score of a play with every note on the spot and every long note held.
    static int maxScoreOf(const LoadedSong& song, Instrument instrument);

private:
    std::string keyOf(const SongRecord& song, std::optional<Instrument> instrument) const;
    std::optional<int> find(const std::string& songId, const std::string& key) const;

    LocalStore& m_store;
    const SettingValues& m_settings;
    SongData& m_songData;
    const SongLoader& m_songLoader;
    /// By song id, then by the instrument's score key.
    std::map<std::string, std::map<std::string, int>> m_scoreData;
};

} // namespace virelle
