/*
 * Builds the songbook's tabs from the catalogue, the settings, the list of top hits and the
 * player's experience, and keeps them until a rebuild is asked for. Some tabs carry groups, others
 * a flat list. Two groups of the first tab stay empty here, and `SongbookData` fills them when it
 * makes rows. `mySongs`, `songDataByCategory`, `getSongsByAuthor` and `getRecentSongs` bypass the
 * kept tabs and compute their answer at each call.
 */
#include "screens/songbook/model/SongList2.h"

#include "core/Utilities.h"
#include "core/score/Levels.h"
#include "core/settings/SettingValues.h"
#include "music/SongCollections.h"
#include "music/SongData.h"
#include "screens/songbook/model/SongsByAuthor.h"

#include <algorithm>

namespace virelle {

namespace {

// A song that opens above this level is missing from the tab by level, though the author tab still
// takes in the whole catalogue.
constexpr int highestListedLevel = 50;

// Holds the function that gives the ids rather than the ids themselves, so they are fetched at
// each use and the collections can be constants.
struct Collection {
    const char* category;
    std::vector<std::string> (*ids)();
};

constexpr Collection easyCarols{"Easy", songCollections::christmasEasy};
constexpr Collection advancedCarols{"Advanced", songCollections::christmasAdvanced};
constexpr Collection popularSongs{"Popular Songs", songCollections::popular};

// The order of the collections decides for a song that is in several: the first one names it. A
// song in none has no category, as levels are not considered here.
std::optional<std::string> groupCategoryOf(const std::string& file) {
    for (const Collection& collection : {easyCarols, advancedCarols, popularSongs}) {
        if (std::ranges::count(collection.ids(), file) > 0)
            return collection.category;
    }
    return std::nullopt;
}

} // namespace

const std::vector<SongTab>& SongList2::getData(bool rebuild) {
    // A rebuild replaces the vector's contents, so references to single tabs or songs from an
    // earlier call must not be kept across it.
    if (rebuild || m_tabs.empty())
        m_tabs = buildTabs();
    return m_tabs;
}

std::vector<SongRecord> SongList2::songDataByCategory(int unlockLevel) const {
    std::vector<SongRecord> songs;
    std::ranges::copy_if(m_sources.catalogue.songs(), std::back_inserter(songs),
                         [&](const SongRecord& song) { return song.unlockLevel == unlockLevel; });
    return songs;
}

std::vector<SongGroup> SongList2::getSongsByAuthor() const {
    return songsByAuthor(m_sources.catalogue.songs(), groupCategoryOf);
}

std::vector<SongRecord> SongList2::getRecentSongs() const {
    std::vector<SongRecord> songs;
    // The order of `recentPlayed` is kept. Ids that the catalogue does not know, such as those of
    // the player's own files, are skipped.
    for (const std::string& id : m_sources.settings.recentPlayed) {
        if (const SongRecord* song = m_sources.catalogue.getSongById(id))
            songs.push_back(*song);
    }
    return songs;
}

std::vector<SongTab> SongList2::buildTabs() const {
    using enum StringKey;
    const auto group = [this](const Collection& collection) {
        return SongGroup{collection.category, songsNamed(collection.ids())};
    };

    // "My Songs" must stay first, as `SongbookData` reaches it by a fixed index and puts its own
    // tab right behind it. The tablet's extra tab shifts those that follow, so they have to be
    // looked up by name.
    std::vector<SongTab> tabs;
    tabs.push_back({.name = CATEGORY_MY_SONGS, .icon = "icon_my_song.png", .list = mySongs()});
    if (m_sources.isTablet)
        tabs.push_back({.name = MENU_SHARED_SONG, .icon = "icon_shared_songs.png"});
    tabs.push_back({.name = CATEGORY_CHRISTMAS,
                    .icon = "ic_christmas.png",
                    .list = {group(easyCarols), group(advancedCarols)}});
    tabs.push_back({.name = CATEGORY_TOP_HITS, .icon = "icon_top.png", .songs = topHits()});
    tabs.push_back(
        {.name = CATEGORY_SONGS_BY_LEVEL, .icon = "icon_by_level.png", .songs = songsByLevel()});
    tabs.push_back(
        {.name = CATEGORY_POPULAR, .icon = "icon_popular.png", .list = {group(popularSongs)}});
    tabs.push_back(
        {.name = CATEGORY_AUTHOR, .icon = "icon_by_author.png", .list = getSongsByAuthor()});
    return tabs;
}

std::vector<SongGroup> SongList2::mySongs() const {
    // At level 7 the first group holds the songs that open at 7, and the second those that open at
    // 8.
    const int level = getUserLevel(m_sources.userExp()).level;
    return {{"New Unlocked", songDataByCategory(level)},
            {"Next Level", songDataByCategory(level + 1)},
            {favoritesGroup, {}},
            {recentGroup, {}}};
}

std::vector<SongRecord> SongList2::songsNamed(const std::vector<std::string>& ids) const {
    std::vector<SongRecord> songs;
    for (const std::string& id : ids) {
        std::ranges::copy_if(m_sources.catalogue.songs(), std::back_inserter(songs),
                             [&](const SongRecord& song) { return song.file == id; });
    }
    return songs;
}

std::vector<SongRecord> SongList2::topHits() const {
    std::vector<SongRecord> songs;
    for (const std::string& id : m_sources.topHitList) {
        std::ranges::copy_if(m_sources.catalogue.songs(), std::back_inserter(songs),
                             [&](const SongRecord& song) {
                                 // The list may hold either form of an id, so the file is compared
                                 // as it is and then with its invalid symbols removed.
                                 return song.file == id || removeInvalidSymbol(song.file) == id;
                             });
    }
    return songs;
}

std::vector<SongRecord> SongList2::songsByLevel() const {
    std::vector<SongRecord> songs;
    for (int level = 1; level <= highestListedLevel; ++level)
        std::ranges::move(songDataByCategory(level), std::back_inserter(songs));
    return songs;
}

} // namespace virelle
