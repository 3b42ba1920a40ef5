#pragma once

#include "engine/base/Callback.h"
#include "screens/songbook/model/FavoriteSongs.h"
#include "screens/songbook/model/SearchSong.h"
#include "screens/songbook/model/SongTab.h"
#include "screens/songbook/model/SongbookRow.h"

namespace virelle {

class Core;
class SongList2;

/// What one songbook lists: the catalogue's tabs, the player's own files, the favourites and the
/// songs played last. It knows nothing of the screen.
class SongbookData : private Owner {
public:
    using Rows = std::vector<SongbookRow>;

    static constexpr std::size_t mySongsTab = 0;
    static constexpr std::size_t recordTab = 1;

    SongbookData(Core& core, SongList2& songList);

    const std::vector<SongTab>& tabs() const { return m_tabs; }
    /// The tab must exist.
    std::size_t indexOf(StringKey name) const;
    Rows rowsOf(std::size_t tabIndex);
    Rows search(std::string_view text) const;
    /// From the groups of every tab but that of the authors, which repeats the whole catalogue.
    std::optional<SongRecord> randomSong() const;

    /// Builds the tabs anew. Their order stays.
    void rebuild() { load(true); }

    /// Lists the recordings anew, and empties the group of the device's MIDI files.
    void addRecordSong();
    void addMidiSongs(Callback<> done = {});
    /// Removes the file and its entry, and says whether it could.
    bool deleteRecording(const SongRecord& entry);

    void refreshDailySong();
    bool isDailySong(const SongRecord& song) const { return song.file == m_dailySongId; }

    bool isFavorite(const SongRecord& song) const;
    /// Says whether anything changed: the default favourites always stay.
    bool toggleFavorite(const SongRecord& song);
    void addToRecent(const SongRecord& song);

private:
    void load(bool rebuild);
    void setDefaultFavorite();
    std::vector<SongRecord> songsOf(const SongTab& tab, const SongGroup& group) const;
    std::vector<SongRecord> flatSongsOf(const SongTab& tab) const;
    Rows recordRows() const;
    std::vector<SongRecord>& files(std::size_t group) {
        return m_tabs[recordTab].list[group].songs;
    }

    Core& m_core;
    SongList2& m_songList;
    FavoriteSongs m_favorites;
    std::vector<SongTab> m_tabs;
    SearchSong m_search;
    std::optional<std::string> m_dailySongId;
};

} // namespace virelle
