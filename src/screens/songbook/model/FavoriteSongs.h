#pragma once

#include "music/SongRecord.h"

namespace virelle {

class ApplicationSettings;
class SongData;

/// The player's favourite songs, kept in the settings and saved at each change. Three songs of
/// the catalogue are always among them, in the first places.
class FavoriteSongs {
public:
    FavoriteSongs(ApplicationSettings& settings, const SongData& catalogue)
        : m_settings(settings), m_catalogue(catalogue) {}

    /// Whether a song of that file is among them.
    bool contains(const SongRecord& song) const;
    /// Puts the song first, or takes it out; says false for a song that must stay.
    bool toggle(const SongRecord& song);
    /// Puts back, each at its own place, any of the three that is missing.
    void putBackDefaults();

private:
    ApplicationSettings& m_settings;
    const SongData& m_catalogue;
};

} // namespace virelle
