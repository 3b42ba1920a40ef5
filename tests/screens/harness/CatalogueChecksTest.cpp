/*
 * Checks the catalogue helpers on made-up steps, names and small files in a temporary folder. The
 * helpers that report their findings get a Print callback that collects the lines, so a test can
 * compare both the files left behind and the messages.
 */
#include "screens/harness/CatalogueChecks.h"

#include "music/LoadedSong.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using namespace catalogueChecks;
using testing::Contains;
using testing::HasSubstr;

std::vector<MelodyStep> stepsOver(int count, double span) {
    std::vector<MelodyStep> steps(static_cast<std::size_t>(count));
    // Spreads the steps evenly so that the last falls exactly on the span. A single step stays at
    // 0, which avoids a division by zero.
    for (int step = 0; step < count; ++step)
        steps[static_cast<std::size_t>(step)].tick = count > 1 ? span * step / (count - 1) : 0;
    return steps;
}

TEST(CatalogueChecksTest, EstimatesTheLevelFromTheDensityOfSteps) {
    const struct {
        int steps;
        double span;
        int level;
    } cases[] = {{1000, 500, 3}, {100, 100000, 1}, {2, 1000, 2}, {3, 1000, 2}, {1, 0, 3}};
    for (const auto& song : cases)
        EXPECT_EQ(levelOf(stepsOver(song.steps, song.span)), song.level) << song.steps;
    EXPECT_EQ(levelOf({}), std::nullopt);
}

TEST(CatalogueChecksTest, NamesACategoryFolder) {
    // Spaces become underscores while the hyphen and comma vanish, so " - " leaves two
    // underscores. An apostrophe also becomes an underscore, and double quotes are dropped.
    EXPECT_EQ(folderNameOf("A B - C, D. 2"), "A_B__C_D._2");
    EXPECT_EQ(folderNameOf("Children's \"Songs\""), "Children_s_Songs");
}

TEST(CatalogueChecksTest, SortsTheOldSongsOnlyWhereTheirFolderIs) {
    TemporaryFolder root;
    std::vector<std::string> prints;
    const Print print = [&](const std::string& line) { prints.push_back(line); };
    const std::vector<Category> categories{{"Folk Songs", {"a.rmid", "missing.rmid"}}};

    // The first call finds no oldsongs folder. It must say so and must not create one.
    sortOldSongs(root.path(), categories, print);
    EXPECT_THAT(prints, Contains(HasSubstr("no oldsongs folder")));
    EXPECT_FALSE(isFolder(root / "oldsongs"));

    putFile(root / "oldsongs" / "songs" / "a.rmid", "MThd");
    prints.clear();
    sortOldSongs(root.path(), categories, print);
    EXPECT_EQ(readFile(root / "oldsongs" / "Folk_Songs" / "a.rmid"), "MThd");
    EXPECT_FALSE(isFile(root / "oldsongs" / "Folk_Songs" / "missing.rmid"));
    EXPECT_THAT(prints, Contains("copy file:\ta.rmid"));
}

TEST(CatalogueChecksTest, ChecksASongFile) {
    TemporaryFolder root;
    std::vector<std::string> prints;
    const Print print = [&](const std::string& line) { prints.push_back(line); };
    putFile(root / "songs" / "good.rmid", "MThd....");
    putFile(root / "songs" / "short.rmid", "MTh");
    // The answer has three values: true for a file with the MThd mark, false for one too short to
    // hold it, and nothing for a missing file. The good file prints no line.
    EXPECT_EQ(checkFile(root.path(), "songs/", "good.rmid", print), true);
    EXPECT_EQ(checkFile(root.path(), "songs/", "short.rmid", print), false);
    EXPECT_EQ(checkFile(root.path(), "songs/", "none.rmid", print), std::nullopt);
    EXPECT_THAT(prints,
                testing::ElementsAre("INVALID FILE:short.rmid", "FILE NOT FOUND: none.rmid"));
}

} // namespace
} // namespace virelle::test
