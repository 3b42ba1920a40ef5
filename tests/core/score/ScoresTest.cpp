/*
 * Checks how a performance is turned into stars, experience and a level, and how a song's maximum
 * score is worked out from its MIDI file. The fixture writes that file, MaxScores reads it through
 * the loader and keeps a song's result in the store, where a second instance finds it.
 */
#include "core/score/Levels.h"
#include "core/score/MaxScores.h"
#include "core/settings/SettingValues.h"
#include "core/store/LocalStore.h"
#include "music/SongData.h"
#include "music/SongLoader.h"
#include "support/MidiSketch.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace virelle::test {
namespace {

TEST(Levels, EachRatioEarnsItsRow) {
    // A row's lower bound belongs to it: 0.9 earns 3 stars, 0.8999 just 2.5. Negative and NaN
    // ratios end in the lowest row.
    const std::pair<double, double> cases[] = {{1.4, 3},    {0.9, 3},    {0.8999, 2.5}, {0.75, 2.5},
                                               {0.6, 2},    {0.45, 1.5}, {0.3, 1},      {0.15, 0.5},
                                               {0.1499, 0}, {-1, 0},     {NAN, 0}};
    for (const auto& [ratio, star] : cases) {
        EXPECT_EQ(getScoreGain(ratio).star, star) << ratio;
        EXPECT_EQ(getScoreGain(ratio).rewardExp, star > 0 ? 50 * star : 10) << ratio;
    }
}

TEST(Levels, ExperienceBecomesALevelAndAFraction) {
    // By these cases level n starts at 100 times (n - 1) squared: level 2 runs from 100 to 400, so
    // 399 points are 299/300 of it.
    const std::tuple<double, int, double> cases[] = {
        {-5, 1, 0}, {0, 1, 0}, {99, 1, 0.99}, {100, 2, 0}, {399, 2, 299.0 / 300}, {900, 4, 0}};
    for (const auto& [exp, level, fraction] : cases) {
        EXPECT_EQ(getUserLevel(exp).level, level) << exp;
        EXPECT_DOUBLE_EQ(getUserLevel(exp).fraction, fraction) << exp;
    }
    EXPECT_GT(getUserLevel(1e300).level, 0);
}

struct MaxScoresTest : testing::Test {
    // 480 ticks last 500 ms. The chord has a note of 1 s for the violin and one of 2 s for the
    // cello.
    MaxScoresTest() { writeSong({{0, 80, 960}, {0, 40, 1920}, {2000, 60, 480}, {3000, 20, 528}}); }

    void writeSong(const std::vector<TrackSketch::Note>& notes) {
        putFile(platform.root / "songs/a",
                midiOf({{}, {.name = "melody", .program = 40, .notes = notes}}));
    }

    // 122 in all: 15 for each of the three moments at which notes start, 50 for the chord's 1 s
    // note and 27 for the last note's 528 ticks, or 550 ms. The 500 ms note earns nothing extra.
    static constexpr int violinMaximum = 3 * 15 + 50 + 27;

    TestPlatform platform;
    LocalStore store{platform};
    SettingValues settings;
    SongRecord song{.file = "a"};
    SongData catalogue{{song, {.file = "no file"}}};
    SongLoader loader{platform.root.path()};
    MaxScores scores{store, settings, catalogue, loader};
};

TEST_F(MaxScoresTest, UsesTheNoteWindowOfTheInstrumentAskedFor) {
    settings.instrument = Instrument::Cello;
    // Cello is selected, yet the score, about 110.8, is held against the violin's 122, a ratio
    // above 0.9. Against the cello's 172 it would be 0.64, or 2 stars.
    EXPECT_EQ(scores.getStarNumberByScore(0.9 * violinMaximum + 1, "a"), 3);
    scores.setMaxScore("a", song);
    EXPECT_EQ(scores.getMaxScore(song, Instrument::Violin), violinMaximum);
    EXPECT_EQ(scores.getMaxScore(song), violinMaximum + 50);
    EXPECT_EQ(scores.getStarNumberByScore(100, "no file"), 0);
    EXPECT_EQ(scores.getStarNumberByScore(100, "unknown"), 0);
}

TEST_F(MaxScoresTest, ASongIsWorkedOutOnceAndARecordingEveryTime) {
    const SongRecord recording{.file = "a", .isRecord = true};
    scores.setMaxScore("a", song);
    scores.setMaxScore("a", recording);
    // With the file cut to one short note, the song keeps its stored 122 while the recording drops
    // to 15.
    writeSong({{0, 60, 100}});

    MaxScores nextRun(store, settings, catalogue, loader);
    nextRun.loadScoreData();
    nextRun.setMaxScore("a", song);
    nextRun.setMaxScore("a", recording);
    EXPECT_EQ(nextRun.getMaxScore(song), violinMaximum);
    EXPECT_EQ(nextRun.getMaxScore(recording, Instrument::Viola), 15);
}

} // namespace
} // namespace virelle::test
