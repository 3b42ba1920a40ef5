#pragma once

#include "engine/system/Calendar.h"

#include <string>

namespace virelle {

class ApplicationSettings;
class SongData;
struct SongRecord;

/// The song of the daily challenge, which holds for 36 hours on either side of its start.
class DailySong {
public:
    DailySong(const Calendar& calendar, ApplicationSettings& settings, SongData& songData);

    /// Stores a new daily song, unless its start is too far from now.
    void setDailySong(const std::string& songId, EpochMilliseconds startTime);
    /// The catalogue's own record, now the only one marked `isDailyFree`; null when there is none.
    const SongRecord* getDailySong();

    /// The first catalogue record with this id. With `clearOthers` it is the last one, and the
    /// records of all other songs lose `isDailyFree`.
    SongRecord* getSongBySongId(const std::string& fileId, bool clearOthers = false);

private:
    double millisecondsFromNow(EpochMilliseconds moment) const;

    const Calendar& m_calendar;
    ApplicationSettings& m_settings;
    SongData& m_songData;
};

} // namespace virelle
