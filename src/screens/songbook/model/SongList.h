#pragma once

#include "screens/songbook/model/SongTab.h"

namespace virelle {

class SongData;

/// The older sorting of the catalogue into tabs, which only the older songbook reads: fixed
/// groups of songs, and the songs by author. It follows neither the player nor the top hits.
///
///     SongList older(core.songData);
///     for (const SongTab& tab : older.getData()) ...
class SongList {
public:
    explicit SongList(const SongData& catalogue) : m_catalogue(catalogue) {}

    /// Built at the first call and kept: the fixed tabs, then the authors under `CATEGORY_AUTHOR`.
    const std::vector<SongTab>& getData();
    /// Each song once. Of an author's songs with one title, the later ones name their group.
    std::vector<SongGroup> getSongsByAuthor() const;

private:
    /// The fixed tabs, of groups of song ids.
    struct TabOfSongs {
        StringKey name;
        std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    };

    static std::vector<TabOfSongs> listOfSongs(const SongData& catalogue);
    std::vector<SongRecord> songsNamed(const std::vector<std::string>& ids) const;
    std::optional<std::string> groupCategoryOf(const std::string& file) const;

    const SongData& m_catalogue;
    std::vector<SongTab> m_tabs;
};

} // namespace virelle
