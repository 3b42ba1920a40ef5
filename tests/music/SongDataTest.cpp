/*
 * Checks the song catalogue against its surroundings: the scores in the source tree, the levels at
 * which songs open, and the hand-made collections that refer to songs by file name. The file name
 * serves as the id throughout, so a renamed song shows up here as a missing row or an unknown id.
 */
#include "music/SongData.h"

#include "music/SongCollections.h"
#include "music/SongLoader.h"
#include "support/SourceTree.h"
#include "support/TestPlatform.h"

#include <gmock/gmock.h>

#include <set>

namespace virelle {
namespace {

using testing::IsSupersetOf;
using testing::UnorderedElementsAreArray;

TEST(SongData, FindsItsOwnFirstRecordOfAnId) {
    SongData catalogue({{.file = "a.rmid"}, {.file = "b.rmid"}, {.file = "b.rmid"}});

    // Comparing addresses shows that the result points into the catalogue itself, and at the first
    // of two rows with the same id.
    EXPECT_EQ(catalogue.getSongById("b.rmid"), &catalogue.songs()[1]);
    EXPECT_EQ(catalogue.getSongById("b"), nullptr);
    EXPECT_EQ(catalogue.getSongById(""), nullptr);
}

TEST(SongData, HasOneRowForEachScore) {
    std::vector<std::string> scores;
    for (const auto& entry :
         std::filesystem::directory_iterator(test::sourceTree() / "assets/songs")) {
        // Other files in the folder are ignored. A score x.abc has to appear in the catalogue as
        // x.rmid.
        if (entry.path().extension() == ".abc")
            scores.push_back(entry.path().stem().string() + ".rmid");
    }
    const SongData catalogue;
    std::vector<std::string> rows;
    for (const SongRecord& song : catalogue.songs())
        rows.push_back(song.file);

    // Repeats count here: a score with two rows fails just like one with none.
    EXPECT_THAT(rows, UnorderedElementsAreArray(scores));
}

TEST(SongData, EachOfTheFirstLevelsOpensSomethingAndEasySongsComeFirst) {
    const SongData catalogue;
    std::set<int> unlockLevels;
    for (const SongRecord& song : catalogue.songs()) {
        unlockLevels.insert(song.unlockLevel.value());
        // A song that opens at level 5 or earlier must have difficulty 1; later ones are free.
        EXPECT_TRUE(song.unlockLevel > 5 || song.level == 1) << song.file;
    }
    EXPECT_THAT(unlockLevels, IsSupersetOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(SongCollections, AreFullAndNameOnlyCatalogueSongs) {
    using namespace songCollections;
    const SongData catalogue;
    const std::pair<std::vector<std::string>, std::size_t> lists[]{
        {christmasEasy(), 39},   {christmasAdvanced(), 13}, {popular(), 17},
        {defaultFavorites(), 3}, {carousel(), 4},
    };
    for (const auto& [ids, size] : lists) {
        // The expected size is the number of distinct ids.
        EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), size);
        for (const std::string& id : ids)
            EXPECT_NE(catalogue.getSongById(id), nullptr) << id;
    }
}

TEST(SongCollections, TutorialSongsAreNamedAndLoad) {
    const test::TestPlatform platform;
    const SongLoader loader(platform.folders.resources);
    for (const auto& song : {songCollections::tutorialSong(), songCollections::tutorialCarol()}) {
        SCOPED_TRACE(song.file);
        EXPECT_TRUE(song.isTutorial);
        EXPECT_NE(song.title, "");
        EXPECT_TRUE(loader.loadSongFromMIDI(song).song);
    }
}

} // namespace
} // namespace virelle
