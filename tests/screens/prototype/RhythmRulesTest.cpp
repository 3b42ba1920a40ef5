/*
 * Checks the rules the prototype plays by: which string and column a pitch belongs to, how ticks
 * become milliseconds, how far a quick player pulls the accompaniment forward, and when its notes
 * begin and end. The cell and song tests call plain functions and compare the results. The step
 * music tests work on a test runtime: music schedules notes on the sounding notes, whose signals
 * write time and pitch into a log. Frames must run for time to pass and for note-offs to come due.
 */
#include "engine/Runtime.h"
#include "music/LoadedSong.h"
#include "screens/instrument/SoundingNotes.h"
#include "screens/prototype/rules/FretCell.h"
#include "screens/prototype/rules/PlayClockTimers.h"
#include "screens/prototype/rules/PrototypeSong.h"
#include "screens/prototype/rules/StepMusic.h"
#include "support/Frames.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using testing::ElementsAre;

// A column is one semitone and pitch falls as columns rise: on string 0, column 0 is 86 and column
// 10 is 76.
struct CellCase {
    int pitch;
    int maxNote;
    FretCell cell;
};

class FretCellTest : public testing::TestWithParam<CellCase> {};

TEST_P(FretCellTest, PlacesAPitchOnTheHigherStringThatHoldsIt) {
    const CellCase example = GetParam();
    const FretCell cell = FretCell::forPitch(example.pitch, example.maxNote);
    EXPECT_EQ(cell, example.cell);
    // A pitch outside the range can't be read back from its cell: 83 under a top of 82 gets {0,
    // 0}, and 48 gets {3, 10}, which is the cell of 55.
    if (example.pitch >= FretCell::lowestPitch && example.pitch <= example.maxNote) {
        EXPECT_EQ(cell.pitch(), example.pitch);
    }
}

// 76 would also fit string 1 at column 3, but string 0 wins. 75 is one semitone past column 10 of
// string 0, so it moves to string 1, column 4.
INSTANTIATE_TEST_SUITE_P(Grid, FretCellTest,
                         testing::Values(CellCase{86, 86, {0, 0}}, CellCase{76, 86, {0, 10}},
                                         CellCase{75, 86, {1, 4}}, CellCase{62, 86, {2, 10}},
                                         CellCase{55, 86, {3, 10}}, CellCase{82, 82, {0, 4}},
                                         CellCase{83, 82, {0, 0}}, CellCase{48, 86, {3, 10}}));

TEST(FretCellTest, ShownColumnsSetTheHighestPitch) {
    // Seven shown columns leave out the four highest of eleven, so the top is 86 - 4 = 82 and the
    // first shown column is 4.
    EXPECT_EQ(FretCell::maxNoteFor(7), 82);
    EXPECT_EQ(FretCell::maxNoteFor(11), 86);
    EXPECT_EQ(FretCell::firstShownColumn(7), 4);
}

SongNote note(int pitch, double start, double duration, int channel = 0) {
    return {
        .pitch = pitch, .start = start, .duration = duration, .channel = channel, .velocity = 90};
}

LoadedSong twoTempoSong(std::vector<TempoEvent> tempi) {
    // At 480 ticks a beat the steps stand on beats 1 and 3, so a tempo change at tick 960 falls
    // between them.
    LoadedSong song{.tick_per_beat = 480};
    song.tempo_events = std::move(tempi);
    song.melody.push_back({.tick = 480, .notes = {note(69, 480, 1440)}});
    song.melody.push_back(
        {.tick = 1440, .notes = {note(71, 1440, 480)}, .accompaniment = {note(50, 1920, 480, 2)}});
    song.firstSection = std::vector{note(45, 0, 480, 2)};
    song.track_data = {{"melody", {.id = 40, .channel = 3}}, {"bass", {.id = 42, .channel = 2}}};
    return song;
}

TEST(PrototypeSongTest, TimesEveryNoteThroughTheWholeTempoList) {
    // A beat lasts 500 ms up to tick 960, then 250 ms.
    const auto song = toPrototypeSong(twoTempoSong({{0, 500'000}, {960, 250'000}}));
    ASSERT_TRUE(song);
    ASSERT_EQ(song->melody.size(), 2u);
    // The note runs from tick 480 to 1920, across the change at 960, and still lasts three beats
    // of 500 ms.
    EXPECT_EQ(song->melody[0].start, 500ms);
    // A duration counts at the tempo where its note starts.
    EXPECT_EQ(song->melody[0].notes[0].duration, 1500ms);
    // Tick 960 comes at 1000 ms and the next 480 ticks take 250 ms.
    EXPECT_EQ(song->melody[1].start, 1250ms);
    EXPECT_EQ(song->melody[1].notes[0].duration, 250ms);
    EXPECT_EQ(song->melody[1].accompaniment[0].start, 1500ms);
    ASSERT_TRUE(song->firtSection);
    EXPECT_EQ(song->firtSection->at(0).duration, 500ms);
    EXPECT_EQ(song->tracks_channel, (std::map<std::string, int>{{"bass", 2}, {"melody", 3}}));
}

TEST(PrototypeSongTest, HoldsTheFilesDefaultTempoBeforeTheFirstChange) {
    const auto song = toPrototypeSong(twoTempoSong({{960, 250'000}}));
    ASSERT_TRUE(song);
    // No event covers the ticks before 960; 500 ms a beat applies there, so both starts equal
    // those of a list that names this tempo at tick 0.
    EXPECT_EQ(song->melody[0].start, 500ms);
    EXPECT_EQ(song->melody[1].start, 1250ms);
}

TEST(PrototypeSongTest, AnEmptyMelodyIsNoSong) {
    LoadedSong song;
    // An introduction alone is not enough: without a melody step the conversion gives no song.
    song.firstSection = std::vector{note(45, 0, 480)};
    EXPECT_FALSE(toPrototypeSong(song));
}

class StepMusicTest : public testing::Test, public Owner {
protected:
    StepMusicTest() {
        // An entry is the time, + for a beginning or - for an ending, and the pitch.
        // std::to_string writes the floating-point time with six decimals.
        sound.noteOn.connect(*this, [this](const SongNote& note) {
            heard.push_back(std::to_string(now().count()) + " +" + std::to_string(note.pitch));
        });
        sound.noteOff.connect(*this, [this](const SongNote& note) {
            heard.push_back(std::to_string(now().count()) + " -" + std::to_string(note.pitch));
        });
        // The play clock runs with the app's here, as it does while the prototype plays.
        runtime().enterFrame.connect(*this,
                                     [this](const FrameEvent&) { noteOffs.checkTimers(now()); });
    }

    static PrototypeStep step(Milliseconds start, std::vector<PrototypeNote> accompaniment = {}) {
        return {.start = start,
                .notes = {{.pitch = 69, .start = start}},
                .accompaniment = accompaniment};
    }

    // Declared first, so it is built before the members below and destroyed after them.
    Runtime runtimeForTest{{}};
    // Before the notes, which end what still sounds as they go, and so are heard to the last.
    std::vector<std::string> heard;
    SoundingNotes sound;
    PlayClockTimers noteOffs;
    StepMusic music{{.sound = sound,
                     .noteOffs = noteOffs,
                     .playTime = [] { return now(); },
                     .longGap = 1000ms}};
};

TEST_F(StepMusicTest, TheRatioFollowsAFasterPlayerButNeverASlowerOne) {
    const std::vector melody{step(0ms), step(500ms), step(1000ms), step(1500ms), step(3000ms)};
    EXPECT_EQ(music.tempoRatio(melody, 1), 1) << "nothing scheduled yet";
    music.prePlayStepMusic(melody, 0);
    runFrames(250ms);
    // 250 ms have passed of the 500 between the two steps, hence 0.5. After 1000 ms the quotient
    // would be 2, and it is held at 1.
    EXPECT_DOUBLE_EQ(music.tempoRatio(melody, 1), 0.5);
    runFrames(750ms);
    EXPECT_EQ(music.tempoRatio(melody, 1), 1);
    // Step 3 comes after 100 ms where the song has 500, which would give 0.2, but the 1500 ms that
    // follow it exceed longGap.
    music.prePlayStepMusic(melody, 2);
    runFrames(100ms);
    EXPECT_EQ(music.tempoRatio(melody, 3), 1) << "the gap after step 3 is long";
}

TEST_F(StepMusicTest, StepsThatStartTogetherGiveRatioOne) {
    const std::vector melody{step(0ms), step(500ms), step(500ms)};
    music.prePlayStepMusic(melody, 0);
    runFrames(100ms);
    // Steps 1 and 2 both start at 500 ms, so there is no time between them to divide by; step 0
    // has no step before it.
    EXPECT_EQ(music.tempoRatio(melody, 2), 1);
    EXPECT_EQ(music.tempoRatio(melody, 0), 1);
}

TEST_F(StepMusicTest, DelaysShrinkWithTheRatioAndTheLastNoteRingsOn) {
    const std::vector<PrototypeNote> notes{{.pitch = 50, .start = 1000ms, .duration = 100ms},
                                           {.pitch = 57, .start = 1200ms, .duration = 300ms}};
    music.playStepMusic(notes, 1000ms, 0.5);
    runFrames(800ms);
    // The second delay is (1200 - 1000) x 0.5 = 100 ms. Durations are not scaled: 50 lasts its 100
    // ms, while 57, the last, sounds for 500 ms instead of 300. At 100 ms the beginning is logged
    // before the ending.
    EXPECT_THAT(heard,
                ElementsAre("0.000000 +50", "100.000000 +57", "100.000000 -50", "600.000000 -57"));
}

TEST_F(StepMusicTest, NoNotesLeaveThePendingOnesAlone) {
    music.playStepMusic({{.pitch = 50, .start = 300ms, .duration = 100ms}}, 0ms, 1);
    // An empty list must not cancel the note due at 300 ms. The frames stop at 350 ms, before that
    // note ends.
    music.playStepMusic({}, 0ms, 1);
    runFrames(350ms);
    EXPECT_THAT(heard, ElementsAre("300.000000 +50"));
}

} // namespace
} // namespace virelle::test
