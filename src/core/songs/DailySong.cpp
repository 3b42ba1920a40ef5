/*
 * Keeps the daily song's id and start in the application settings and resolves them to a catalogue
 * record on demand. The stored start is compared with the clock on each request, so a song drops
 * out after its window without the settings being cleared.
 */
#include "core/songs/DailySong.h"

#include "core/settings/ApplicationSettings.h"
#include "music/SongData.h"

#include <cmath>

namespace virelle {

namespace {

constexpr double windowInMilliseconds = 36 * 60 * 60 * 1000;

} // namespace

DailySong::DailySong(const Calendar& calendar, ApplicationSettings& settings, SongData& songData)
    : m_calendar(calendar), m_settings(settings), m_songData(songData) {}

void DailySong::setDailySong(const std::string& songId, EpochMilliseconds startTime) {
    // The distance counts both ways: 36 hours are 129,600,000 ms, so a start 10 hours ahead
    // (36,000,000) is stored, while one 40 hours ago (144,000,000) leaves the earlier song in
    // place.
    if (millisecondsFromNow(startTime) > windowInMilliseconds)
        return;
    m_settings.dailySong = songId;
    m_settings.dailySongStartedTime = startTime;
    m_settings.saveSettings();
}

const SongRecord* DailySong::getDailySong() {
    const auto start = m_settings.dailySongStartedTime;
    if (!m_settings.dailySong || !start || millisecondsFromNow(*start) >= windowInMilliseconds)
        return nullptr;
    SongRecord* const song = getSongBySongId(*m_settings.dailySong, true);
    if (song)
        song->isDailyFree = true;
    return song;
}

SongRecord* DailySong::getSongBySongId(const std::string& fileId, bool clearOthers) {
    if (!clearOthers)
        return m_songData.getSongById(fileId);
    SongRecord* found = nullptr;
    // Runs on after a match, since later records may need their flag cleared too.
    for (SongRecord& song : m_songData.songs()) {
        if (song.file == fileId)
            found = &song;
        else
            song.isDailyFree = false;
    }
    return found;
}

double DailySong::millisecondsFromNow(EpochMilliseconds moment) const {
    // Both sides become doubles before the subtraction, so an extreme stored start cannot overflow
    // it.
    return std::abs(static_cast<double>(moment) -
                    1000 * static_cast<double>(m_calendar.nowInSeconds()));
}

} // namespace virelle
