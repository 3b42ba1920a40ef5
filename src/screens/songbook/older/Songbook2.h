#pragma once

#include "screens/play/PlayProtocol.h"
#include "screens/songbook/SongbookPlayer.h"
#include "screens/songbook/model/FavoriteSongs.h"
#include "screens/songbook/model/SearchSong.h"
#include "screens/songbook/model/SongList.h"
#include "ui/popup/Popup.h"

namespace virelle {

class CategoryStrip;
class OlderSearchBar;
class OlderSongRow;
class TableRow;
class TableView;
struct Services;

/// The older song browser, which no screen opens: one list for every category, the categories
/// in a strip along the bottom, the search always in the header, the difficulty of each song in
/// words and a tab of favourites. It offers the core of the live songbook's host interface.
///
///     auto& songbook = view.add<Songbook2>(services);
///     songbook.initData();
///     songbook.events.selectSong.connect(*this, [this](const SongSelection& song) { ... });
///     songbook.show();
class Songbook2 : public Popup {
public:
    struct Events {
        /// Comes once the songbook has flown out, unless a random or tutorial song was asked for.
        Signal<const SongSelection&> selectSong;
        Signal<> closeSongBook;
        /// The select-song tutorial is over, and the one that opens the songbook has not been.
        Signal<> showTutorialOpenSongBook;
    };

    static constexpr char favoritesName[] = "Favorite Songs";
    static constexpr char testSongsName[] = "Test Songs";

    explicit Songbook2(Services& services);

    Events events;
    /// While set, the back key does nothing.
    bool lockBack = false;

    /// Once, before all else: builds the tabs, the search and the strip, and opens category 1.
    void initData();
    void show(Action done = {}) override;
    /// With the tutorial, points the player to a song's play button instead of previewing.
    void show(bool isTutorial, Action done);
    void hide(Action done = {}) override;
    bool onKeyEvent() override;

    /// None only clears the strip's choice. Counts from 0.
    void selectCategory(std::optional<std::size_t> category);
    void playRandomSong(bool isTutorial = false);
    void playSongTutorial();
    void showTutorialSelectSong();
    /// Removes the list and the strip; the host calls it as it leaves.
    void cleanUp();

private:
    struct Tab {
        std::string name;
        std::vector<SongGroup> list;
        std::vector<SongRecord> songs;
        bool isFavorites = false;
    };

    struct Row {
        enum class Kind { Group, Song, Notice };
        Kind kind = Kind::Song;
        std::string text;
        SongRecord song;
    };

    void buildTabs();
    std::vector<SongRecord> testSongs() const;
    void buildScreen();
    void addHeader(const Bounds& screen);
    void addList(const Bounds& screen);
    void addStrip(const Bounds& screen);

    void fillList(std::vector<Row> rows);
    std::vector<Row> rowsOf(const Tab& tab) const;
    void drawRow(TableRow& row, std::size_t index);
    void onRowTouch(std::size_t index);
    void playSong(std::size_t index);
    void toggleFavorite(std::size_t index);
    void refreshFavorites();
    std::string levelTextOf(const SongRecord& song) const;

    void search(const std::string& text);
    void clearSearch();
    void followDrag(const TouchEvent& event);

    void liftPlayButton();
    void finishTutorial();
    void setLockBack(bool isLocked);
    void guarded(const char* operation, const Action& action);

    Services& m_services;
    SongList m_songList;
    FavoriteSongs m_favorites;
    SongbookPlayer m_player;
    SearchSong m_search;
    std::vector<Tab> m_tabs;
    std::vector<Row> m_rows;
    std::map<std::size_t, Handle<OlderSongRow>> m_drawn;

    Handle<TableView> m_list;
    Handle<CategoryStrip> m_strip;
    OlderSearchBar* m_searchBar = nullptr;

    std::optional<std::size_t> m_selectedCategory;
    std::optional<std::size_t> m_lastCategory;
    std::optional<std::size_t> m_selectedRow;
    std::optional<std::size_t> m_lastSelectedRow;
    Handle<Group> m_tutorialLayer;
};

} // namespace virelle
