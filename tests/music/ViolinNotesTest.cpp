/*
 * Checks the names, the choice of naming system and the fret ratios of ViolinNotes against known
 * values.
 */
#include "music/ViolinNotes.h"

#include <gmock/gmock.h>

#include <numeric>

namespace virelle::test {
namespace {

TEST(ViolinNotes, NamesTheKeysOfAPiano) {
    const auto names = ViolinNotes().getNotesData();
    ASSERT_EQ(names.size(), 88);
    EXPECT_THAT(std::vector(names.begin(), names.begin() + 5),
                testing::ElementsAre("A0", "A0#", "B0", "C1", "C1#"));
    // The index is the key less lowestKey: G3 lies 34 semitones above A0, so it is the element 34.
    EXPECT_EQ(names[55 - ViolinNotes::lowestKey], "G3");
    EXPECT_EQ(names.back(), "C8");
    EXPECT_THAT(
        ViolinNotes(1).getChordList(),
        testing::ElementsAre("C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "H"));
}

TEST(ViolinNotes, PicksTheSystemBySettingOrLanguageAndFallsBackToTheFirst) {
    EXPECT_EQ(ViolinNotes(3).nameOf(56), "Sol#");
    EXPECT_EQ(ViolinNotes::forLanguage("ru").nameOf(71), "си");
    EXPECT_EQ(ViolinNotes::forLanguage("pl").nameOf(71), "H4");
    // An index below or past the systems, or an unknown language, must give the same names as the
    // first system.
    for (const auto& notes : {ViolinNotes(-1), ViolinNotes(8), ViolinNotes::forLanguage("xx")})
        EXPECT_EQ(notes.nameOf(71), "B4");
}

TEST(ViolinNotes, TheSevenWidestStepsFillTheSpanOfAFifth) {
    const auto& ratios = ViolinNotes::fretRatio();
    EXPECT_NEAR(ratios.front(), 0.089393, 1e-6);
    EXPECT_NEAR(ratios.back(), 0.168755, 1e-6);
    // Each ratio is 2^(1/12) times the one before.
    EXPECT_NEAR(std::accumulate(ratios.end() - 7, ratios.end(), 0.0), 1, 1e-9);
}

} // namespace
} // namespace virelle::test
