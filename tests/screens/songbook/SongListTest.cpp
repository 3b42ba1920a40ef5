#include "core/settings/SettingValues.h"
#include "music/SongCollections.h"
#include "music/SongData.h"
#include "screens/songbook/model/RecordEntry.h"
#include "screens/songbook/model/SearchSong.h"
#include "screens/songbook/model/SongList2.h"

#include <gmock/gmock.h>

namespace virelle::test {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Titles = std::vector<std::string>;

Titles titlesOf(const std::vector<SongRecord>& songs) {
    Titles titles;
    for (const SongRecord& song : songs)
        titles.push_back(song.title);
    return titles;
}

struct SongListTest : testing::Test {
    const SongTab& tab(StringKey name, bool rebuild = false) {
        return *std::ranges::find(list.getData(rebuild), name, &SongTab::name);
    }

    const std::string carol = songCollections::christmasAdvanced().front();
    SongData catalogue{{{.file = "c.rmid", .title = "Air", .author = "bach", .unlockLevel = 2},
                        {.file = "a.rmid", .title = "Noel", .author = "Trad", .unlockLevel = 1},
                        {.file = carol, .title = "Noel", .author = "Trad", .unlockLevel = 51},
                        {.file = "b.rmid", .title = "Noel", .author = "Trad"},
                        {.file = "c.rmid", .title = "Air", .author = "bach"},
                        {.file = "d.rmid", .title = "Jig", .author = "Tr", .unlockLevel = 1}}};
    SettingValues settings;
    std::vector<std::string> topHits;
    int exp = 0;
    SongList2 list{{catalogue, settings, topHits, [this] { return exp; }}};
};

TEST_F(SongListTest, MySongsFollowTheLevelAtEachRebuild) {
    EXPECT_THAT(titlesOf(tab(StringKey::CATEGORY_MY_SONGS).list[0].songs),
                ElementsAre("Noel", "Jig"));
    exp = 100;
    EXPECT_THAT(titlesOf(tab(StringKey::CATEGORY_MY_SONGS).list[1].songs), ElementsAre("Air"));

    const SongTab& rebuilt = tab(StringKey::CATEGORY_MY_SONGS, true);
    EXPECT_THAT(titlesOf(rebuilt.list[0].songs), ElementsAre("Air"));
    EXPECT_THAT(rebuilt.list[1].songs, IsEmpty());
}

TEST_F(SongListTest, SongsByLevelStopAtFifty) {
    EXPECT_THAT(titlesOf(tab(StringKey::CATEGORY_SONGS_BY_LEVEL).songs),
                ElementsAre("Noel", "Jig", "Air"));
}

TEST_F(SongListTest, TopHitsAndRecentSongsKeepTheirOrderAndDropStrangers) {
    topHits = {"d_rmid", "gone.rmid", "a.rmid"};
    settings.recentPlayed = {"take.mid", "d.rmid", "c.rmid"};
    EXPECT_THAT(titlesOf(tab(StringKey::CATEGORY_TOP_HITS).songs), ElementsAre("Jig", "Noel"));
    EXPECT_THAT(titlesOf(list.getRecentSongs()), ElementsAre("Jig", "Air"));
}

TEST_F(SongListTest, AuthorsAreInByteOrderAndNamesakesNameTheirCollection) {
    const auto groups = list.getSongsByAuthor();
    ASSERT_EQ(groups.size(), 3U);
    EXPECT_EQ(groups[0].category, "Tr");
    EXPECT_THAT(titlesOf(groups[1].songs), ElementsAre("Noel", "Noel (Advanced)", "Noel"));
    EXPECT_THAT(titlesOf(groups[2].songs), ElementsAre("Air"));
}

TEST(SearchSongTest, RanksByWordsFoundAndThenByTitle) {
    SearchSong index;
    index.init({{.title = "abxcd", .author = "Zed"},
                {.title = "Holy Night", .author = "Adam"},
                {.title = "Élan", .author = "Holy"},
                {.title = "A Night", .author = "Knight"}});
    const std::pair<const char*, Titles> cases[] = {
        {"  ", {}},
        {"  NIGHT   holy ", {"Holy Night", "A Night", "Élan"}},
        {"holy night night", {"A Night", "Holy Night", "Élan"}},
        {"a", {"A Night", "Holy Night", "abxcd", "Élan"}},
        {"adam x bc", {"abxcd", "Holy Night"}},
        {"É", {"Élan"}},
        {"é", {}},
    };
    for (const auto& [query, expected] : cases)
        EXPECT_EQ(titlesOf(index.search(query)), expected) << query;
}

TEST(RecordEntryTest, OnlyATrailingSmallMidLeavesTheTitle) {
    EXPECT_EQ(recordEntry({.name = "pyramid.mid.mid"}).title, "pyramid.mid");
    EXPECT_EQ(recordEntry({.name = "LOUD.MID"}).title, "LOUD.MID");
}

} // namespace

} // namespace virelle::test
