/*
 * Edits the list of favourites held in the settings, telling songs apart by their file. Songs
 * enter as copies, and the settings are saved after a change but not when a call leaves the list
 * as it was.
 */
#include "screens/songbook/model/FavoriteSongs.h"

#include "core/settings/ApplicationSettings.h"
#include "music/SongCollections.h"
#include "music/SongData.h"

#include <algorithm>

namespace virelle {

namespace {

/// A favourite outlasts the day, so it is kept without the day's mark.
SongRecord asFavorite(SongRecord song) {
    song.isDailyFree = false;
    return song;
}

} // namespace

bool FavoriteSongs::contains(const SongRecord& song) const {
    return std::ranges::count(m_settings.favoriteSongs, song.file, &SongRecord::file) > 0;
}

bool FavoriteSongs::toggle(const SongRecord& song) {
    auto& favorites = m_settings.favoriteSongs;
    const auto kept = std::ranges::find(favorites, song.file, &SongRecord::file);
    if (kept == favorites.end())
        favorites.insert(favorites.begin(), asFavorite(song));
    else if (std::ranges::count(songCollections::defaultFavorites(), song.file) == 0)
        favorites.erase(kept);
    else
        return false;
    m_settings.saveSettings();
    return true;
}

void FavoriteSongs::putBackDefaults() {
    auto& favorites = m_settings.favoriteSongs;
    const std::size_t countBefore = favorites.size();
    std::size_t place = 0;
    // A default already in the list is not moved, but still counts as a place. With defaults a, b,
    // c and favourites a, c, x, b goes in at 1 and gives a, b, c, x. The ids must differ, or
    // `place` could pass the end.
    for (const std::string& id : songCollections::defaultFavorites()) {
        const SongRecord* song = m_catalogue.getSongById(id);
        if (!song)
            continue;
        if (!contains(*song))
            favorites.insert(favorites.begin() + static_cast<std::ptrdiff_t>(place),
                             asFavorite(*song));
        ++place;
    }
    // The loop can only add, so an equal size means nothing changed.
    if (favorites.size() != countBefore)
        m_settings.saveSettings();
}

} // namespace virelle
