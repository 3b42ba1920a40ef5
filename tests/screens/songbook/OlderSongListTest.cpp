/*
 * Checks how a small catalogue of songs is arranged into tabs and categories, and that the
 * arrangement is built once and then reused.
 */
#include "music/SongCollections.h"
#include "music/SongData.h"
#include "screens/songbook/model/SongList.h"

#include <gmock/gmock.h>

namespace virelle::test {

namespace {

using testing::ElementsAre;

std::vector<std::string> titlesOf(const std::vector<SongRecord>& songs) {
    std::vector<std::string> titles;
    for (const SongRecord& song : songs)
        titles.push_back(song.title);
    return titles;
}

struct OlderSongListTest : testing::Test {
    // The file names come from the real collections, since a song's group is found through its
    // file. "other.rmid" is in none of them and has no unlock level.
    const std::string easyCarol = songCollections::christmasEasy().front();
    const std::string hardCarol = songCollections::christmasAdvanced().front();
    const std::string popular = songCollections::popular().front();
    // The order of these members matters: the catalogue copies the names above, and the list is
    // built from the catalogue.
    SongData catalogue{{{.file = easyCarol, .title = "Noel", .author = "Trad", .unlockLevel = 1},
                        {.file = hardCarol, .title = "Noel", .author = "Trad", .unlockLevel = 3},
                        {.file = popular, .title = "Air", .author = "Bach", .unlockLevel = 1},
                        {.file = "other.rmid", .title = "Noel", .author = "Trad"}}};
    SongList list{catalogue};
};

TEST_F(OlderSongListTest, ListsFixedGroupsThenTheAuthorsOnce) {
    const auto& tabs = list.getData();
    std::vector<StringKey> names;
    for (const SongTab& tab : tabs)
        names.push_back(tab.name);
    using enum StringKey;
    EXPECT_THAT(names, ElementsAre(CATEGORY_CHRISTMAS, CATEGORY_POPULAR, CATEGORY_SONGS_BY_LEVEL,
                                   CATEGORY_AUTHOR));
    ASSERT_EQ(tabs[0].list.size(), 2);
    EXPECT_EQ(tabs[0].list[0].category, "Easy");
    EXPECT_THAT(titlesOf(tabs[0].list[0].songs), ElementsAre("Noel"));
    EXPECT_EQ(tabs[1].list.at(0).category, "Popular Songs");
    EXPECT_EQ(tabs[2].list.at(0).category, "Level 1");
    // Levels without songs are left out, so level 3 directly follows level 1.
    EXPECT_EQ(tabs[2].list.at(1).category, "Level 3");
    // Songs sit in a tab's categories, never directly in the tab.
    EXPECT_TRUE(std::ranges::all_of(tabs, [](const SongTab& tab) { return tab.songs.empty(); }));

    // A later namesake is told apart by its group, when it has one.
    const auto& authors = tabs[3].list;
    ASSERT_EQ(authors.size(), 2);
    EXPECT_EQ(authors[1].category, "Trad");
    // The second "Noel" is in the advanced Christmas group and gets its name added; the third has
    // no group and stays as it is.
    EXPECT_THAT(titlesOf(authors[1].songs), ElementsAre("Noel", "Noel (Advanced)", "Noel"));
    EXPECT_EQ(&list.getData(), &tabs) << "built once";
}

} // namespace
} // namespace virelle::test
