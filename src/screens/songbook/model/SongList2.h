#pragma once

#include "screens/songbook/model/SongTab.h"

#include <functional>

namespace virelle {

class SongData;
struct SettingValues;

/// Sorts the catalogue into the songbooks' tabs, some of which follow the player's level.
///
///     for (const SongRecord& song : services.songList.songDataByCategory(newLevel))
///         addNewSong(song);
class SongList2 {
public:
    /// What the tabs are made from. It is read anew at each build.
    struct Sources {
        const SongData& catalogue;
        const SettingValues& settings;
        /// Song ids, plain or in their key-safe form.
        const std::vector<std::string>& topHitList;
        std::function<int()> userExp;
        /// A tablet has an entry for the community's songs.
        bool isTablet = false;
    };

    /// These two groups of "My Songs" are built empty. They change too often to be cached.
    static constexpr char favoritesGroup[] = "My Favorites";
    static constexpr char recentGroup[] = "Recent Played";

    explicit SongList2(Sources sources) : m_sources(std::move(sources)) {}

    /// Built at the first call, and again only when asked to.
    const std::vector<SongTab>& getData(bool rebuild = false);
    /// The groups of the first tab, for the level that the player has now.
    std::vector<SongGroup> mySongs() const;
    /// The songs that open at a level, in catalogue order.
    std::vector<SongRecord> songDataByCategory(int unlockLevel) const;
    /// Each song once. Of an author's songs with one title, the later ones name their collection.
    std::vector<SongGroup> getSongsByAuthor() const;
    /// The catalogue songs among those played last, newest first.
    std::vector<SongRecord> getRecentSongs() const;

private:
    std::vector<SongTab> buildTabs() const;
    std::vector<SongRecord> songsNamed(const std::vector<std::string>& ids) const;
    std::vector<SongRecord> topHits() const;
    std::vector<SongRecord> songsByLevel() const;

    Sources m_sources;
    std::vector<SongTab> m_tabs;
};

} // namespace virelle
