#pragma once

#include "screens/songbook/SongbookPlayer.h"
#include "screens/songbook/rows/SongStatus.h"

namespace virelle {

class SongbookData;

/// What the rows of a songbook know and do, the same in every list and on every device.
class RowActions : private Owner {
public:
    RowActions(Services& services, SongbookData& data);

    // These three are the songbook's to carry out.
    Signal<const SongRecord&> playSong;
    Signal<const SongRecord&> publish;
    Signal<const std::string&> openLeaderboard;

    Signal<> favoritesChanged;
    Signal<const SongRecord&> recordingDeleted;

    SongbookPlayer player;

    SongStatus statusOf(const SongRecord& song) const;
    PerInstrument<bool> availableParts(const SongRecord& song) const;

    /// Answers whether the song is a favourite now.
    bool toggleFavorite(const SongRecord& song);
    /// Once the player has confirmed it.
    void deleteRecording(const SongRecord& entry);

private:
    std::optional<double> getStarScore(const std::string& songId) const;
    std::optional<int> rankOf(const SongRecord& song) const;

    Services& m_services;
    SongbookData& m_data;
};

} // namespace virelle
