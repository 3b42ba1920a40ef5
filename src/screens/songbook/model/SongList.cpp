/*
 * Sorts the catalogue into fixed groups, level groups and authors, and keeps the result.
 * `listOfSongs` defines the groups as song ids; `getData` turns them into records, and
 * `groupCategoryOf` searches the same definition to name the group of a song for the author tab.
 */
#include "screens/songbook/model/SongList.h"

#include "music/SongCollections.h"
#include "music/SongData.h"
#include "screens/songbook/model/SongsByAuthor.h"

#include <algorithm>

namespace virelle {

namespace {

constexpr int highestListedLevel = 50;

} // namespace

std::vector<SongList::TabOfSongs> SongList::listOfSongs(const SongData& catalogue) {
    TabOfSongs byLevel{StringKey::CATEGORY_SONGS_BY_LEVEL, {}};
    // One pass over the catalogue for each level keeps the groups in rising order. A level without
    // songs gets no group, and a song with an unlock level of 51 gets none either.
    for (int level = 1; level <= highestListedLevel; ++level) {
        std::vector<std::string> ids;
        for (const SongRecord& song : catalogue.songs()) {
            if (song.unlockLevel == level)
                ids.push_back(song.file);
        }
        if (!ids.empty())
            byLevel.groups.emplace_back("Level " + std::to_string(level), std::move(ids));
    }
    return {{StringKey::CATEGORY_CHRISTMAS,
             {{"Easy", songCollections::christmasEasy()},
              {"Advanced", songCollections::christmasAdvanced()}}},
            {StringKey::CATEGORY_POPULAR, {{"Popular Songs", songCollections::popular()}}},
            std::move(byLevel)};
}

const std::vector<SongTab>& SongList::getData() {
    // The author tab is added at each build, so a built list is never empty and this test is
    // enough. Later changes to the catalogue do not show.
    if (!m_tabs.empty())
        return m_tabs;
    for (const TabOfSongs& definition : listOfSongs(m_catalogue)) {
        SongTab& tab = m_tabs.emplace_back(SongTab{.name = definition.name});
        for (const auto& [category, ids] : definition.groups)
            tab.list.push_back({category, songsNamed(ids)});
    }
    m_tabs.push_back({.name = StringKey::CATEGORY_AUTHOR, .list = getSongsByAuthor()});
    return m_tabs;
}

std::vector<SongGroup> SongList::getSongsByAuthor() const {
    return songsByAuthor(m_catalogue.songs(),
                         [this](const std::string& file) { return groupCategoryOf(file); });
}

// The result follows the order of the ids, not of the catalogue. An id that matches no song is
// passed over.
std::vector<SongRecord> SongList::songsNamed(const std::vector<std::string>& ids) const {
    std::vector<SongRecord> songs;
    for (const std::string& id : ids) {
        std::ranges::copy_if(m_catalogue.songs(), std::back_inserter(songs),
                             [&](const SongRecord& song) { return song.file == id; });
    }
    return songs;
}

// The first match wins, and the level groups come last: a song in "Easy" that opens at level 3 is
// named "Easy". Each call builds the whole definition again, which costs a pass over the catalogue
// for every level.
std::optional<std::string> SongList::groupCategoryOf(const std::string& file) const {
    for (const TabOfSongs& tab : listOfSongs(m_catalogue)) {
        for (const auto& [category, ids] : tab.groups) {
            if (std::ranges::count(ids, file) > 0)
                return category;
        }
    }
    return std::nullopt;
}

} // namespace virelle
