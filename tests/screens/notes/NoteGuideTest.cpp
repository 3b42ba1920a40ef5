/*
 * Tests the guide, its clock and the sounding notes without a scene or a screen. A test fills in a
 * song step by step, begins the guide, and plays the part of the fingers with nextStep and
 * touchOut. Time moves only when the test moves it, so each sound is noted with the exact
 * millisecond at which it starts or ends.
 */
#include "engine/Runtime.h"
#include "music/SongLoader.h"
#include "screens/instrument/SoundingNotes.h"
#include "screens/notes/guide/NotesRhythm3.h"
#include "support/Frames.h"
#include "support/OutsideReader.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <cmath>

namespace virelle::test {

namespace {

using Strings = std::vector<std::string>;

// A pitch and its string, counted from 0 at the lowest: 62 is the open string 1, 69 the open
// string 2.
constexpr ButtonEvent openD{62, 1};
constexpr ButtonEvent openA{69, 2};
constexpr int tooLow = 40;

/// The guide's rules by themselves, on a violin. A tick lasts a millisecond.
class NoteGuideTest : public ::testing::Test {
protected:
    NoteGuideTest() {
        song.tempo_events = {{0, 1'000'000}};
        sound.noteOn.connect(sound, [this](const SongNote& note) { hear("+", note); });
        sound.noteOff.connect(sound, [this](const SongNote& note) { hear("-", note); });
    }

    static SongNote noteAt(double tick, int pitch) { return {pitch, tick, 100}; }

    void addStep(double tick, const std::vector<int>& pitches, std::vector<SongNote> backing = {}) {
        MelodyStep step{.tick = tick, .index = song.melody.size(), .accompaniment = backing};
        for (const int pitch : pitches)
            step.notes.push_back(noteAt(tick, pitch));
        song.melody.push_back(step);
    }

    NotesRhythm3& begin() {
        auto& guide = m_guide.emplace(song, NoteGrid(Instrument::Violin), sound);
        // Connected before the start, because a first step out of reach is played by the guide as
        // it starts.
        guide.progressChange.connect(sound, [this](double done) { progress.push_back(done); });
        guide.playComplete.connect(sound, [this] { ++completions; });
        guide.start();
        return guide;
    }

    /// What has sounded since the last call, after that much more time: "+48@200".
    Strings heardAfter(Milliseconds time) {
        m_runtime.advance(time);
        return std::exchange(m_heard, {});
    }

    Runtime m_runtime{{}};
    LoadedSong song;
    // Before the notes, which end what still sounds as they go, and so are heard to the last.
    Strings m_heard;
    SoundingNotes sound;
    std::vector<double> progress;
    int completions = 0;

private:
    void hear(const std::string& sign, const SongNote& note) {
        m_heard.push_back(sign + std::to_string(note.pitch) + "@" +
                          std::to_string(std::lround(now().count())));
    }

    // Declared last and so destroyed first, while the notes it was given are still there.
    std::optional<NotesRhythm3> m_guide;
};

TEST_F(NoteGuideTest, WaitsForTheHighestPlayableNoteOnItsHighestString) {
    addStep(0, {57, 90, 62});
    addStep(100, {82});
    auto& guide = begin();
    // 90 is out of reach, which leaves 62. It can be played on string 0 as well, but the open
    // string 1 is the higher one. The 82 that follows is 76 plus 6 on string 3.
    EXPECT_EQ(guide.nextNote()->cell, (Cell{1, 0}));
    EXPECT_EQ(guide.nextNote()->afterNext, (Cell{3, 6}));

    guide.nextStep({57, 0});
    guide.nextStep({62, 0});
    EXPECT_TRUE(progress.empty());
    guide.nextStep(openD);
    EXPECT_EQ(progress, std::vector{0.5});
}

TEST_F(NoteGuideTest, CompletesOnceAtTheReleaseAfterTheLastNote) {
    addStep(0, {69});
    auto& guide = begin();
    // A release before any note, a second press and a second release must all change nothing.
    guide.touchOut();
    guide.nextStep(openA);
    guide.nextStep(openA);
    EXPECT_EQ(progress, std::vector{1.0});
    EXPECT_EQ(completions, 0);

    guide.touchOut();
    guide.touchOut();
    EXPECT_EQ(completions, 1);
}

TEST_F(NoteGuideTest, CountsRepeatsUpToTheFirstOtherStep) {
    // The guide plays the 40 by itself, but it still ends the run, so the last 69 is not counted.
    for (const int pitch : {69, 69, 69, tooLow, 69})
        addStep(100.0 * static_cast<double>(song.melody.size()), {pitch});
    auto& guide = begin();
    for (const int count : {3, 2, 1}) {
        EXPECT_EQ(guide.nextNote()->repeatCount, count);
        guide.nextStep(openA);
    }
}

TEST_F(NoteGuideTest, AccompaniesTheInnerStepsAtTheFirstTempoAndDropsWhatThePlayerOvertakes) {
    song.tempo_events.push_back({500, 250'000});
    addStep(0, {69}, {noteAt(0, 31)});
    addStep(1000, {69}, {noteAt(1000, 32), noteAt(1200, 33), noteAt(1800, 34)});
    addStep(2000, {69}, {noteAt(2050, 35)});
    addStep(3000, {69}, {noteAt(3000, 36)});
    auto& guide = begin();
    // The second press, at 0, starts that step's backing: 33 is 200 ticks in and sounds at 200,
    // where the later tempo would make it 50. The third press, at 250, brings 35 at 300 and drops
    // 34, which was due at 800. The backing of the first and last steps is not played.
    guide.nextStep(openA);
    guide.nextStep(openA);
    EXPECT_EQ(heardAfter(250ms), (Strings{"+32@0", "-32@100", "+33@200"}));
    guide.nextStep(openA);
    guide.nextStep(openA);
    EXPECT_EQ(heardAfter(5s), (Strings{"-33@300", "+35@300", "-35@400"}));
}

TEST_F(NoteGuideTest, PlaysAtTheDefaultTempoUntilTheFileSetsItsOwn) {
    const TemporaryFolder folder;
    const Path file = putFile(folder / "late.mid", lateTempoSong());
    song = SongLoader::loadSongFromBytes(lateTempoSong(), {.setViolin = true}).song.value();
    // Out of reach, so that the guide plays every step by itself, each after its gap.
    for (MelodyStep& step : song.melody)
        step.notes.front().pitch = tooLow;
    begin();
    std::vector<double> starts;
    for (const std::string& heard : heardAfter(3s)) {
        if (heard.starts_with("+"))
            starts.push_back(std::stod(heard.substr(heard.find('@') + 1)));
    }
    // The times heard are rounded to whole milliseconds, hence the tolerance of 1.
    EXPECT_THAT(starts,
                testing::Pointwise(testing::DoubleNear(1), noteStartsByOutsideReader(file)));
}

TEST_F(NoteGuideTest, PlaysUnreachableStepsByItselfAfterTheirGap) {
    song.firstSection = {noteAt(150, 31)};
    addStep(500, {tooLow});
    addStep(600, {69});
    addStep(900, {tooLow, 100});
    auto& guide = begin();
    // The first step does not wait for its tick of 500 but sounds at once. The opening section
    // keeps its own time beside it, with 31 at 150.
    EXPECT_EQ(heardAfter(1s), (Strings{"+40@0", "-40@100", "+31@150", "-31@250"}));

    guide.nextStep(openA);
    EXPECT_FALSE(guide.nextNote());
    guide.nextStep(openA);
    // This release comes before the last step has sounded, so it does not complete the song. The
    // step follows 300 after the press at 1000, and only its highest note, 100, is heard.
    guide.touchOut();
    EXPECT_EQ(heardAfter(1s), (Strings{"+100@1300", "-100@1400"}));
    EXPECT_EQ(progress.size(), 3U);
    EXPECT_EQ(completions, 0);
    guide.touchOut();
    EXPECT_EQ(completions, 1);
}

TEST_F(NoteGuideTest, APauseEndsWhatSoundsAndHoldsTheRest) {
    song.firstSection = {noteAt(0, 31), noteAt(200, 32)};
    addStep(1000, {69});
    addStep(1400, {tooLow});
    auto& guide = begin();
    guide.nextStep(openA);
    heardAfter(50ms);
    guide.stop();
    EXPECT_EQ(heardAfter(1s), Strings{"-31@50"});
    guide.start();
    // The pause lasts from 50 to 1050. By then 32 had 150 left and 40 had 350, so they sound at
    // 1200 and 1400.
    EXPECT_EQ(heardAfter(1s), (Strings{"+32@1200", "-32@1300", "+40@1400", "-40@1500"}));
}

TEST_F(NoteGuideTest, ThePlayClockLeavesPausesOut) {
    GuideClock clock(song);
    Strings due;
    clock.startTimer(300ms, [&] { due.push_back("short"); });
    clock.startTimer(9s, [&] { due.push_back("long"); });
    clock.start();
    runFrames(200ms);
    clock.stop();
    runFrames(1s);
    clock.start();
    runFrames(50ms);
    EXPECT_TRUE(due.empty());
    runFrames(100ms);
    EXPECT_EQ(due, Strings{"short"});
    // A timer that is still waiting is run at once, not dropped.
    clock.stopExtendedMusic();
    EXPECT_EQ(due, (Strings{"short", "long"}));
}

// The guide's notes are the scene's, and a scene that goes, even as the guide has just begun, must
// take the ends of its notes with it.
TEST(SoundingNotesTest, WhatSoundsWhenTheyGoEnds) {
    Runtime runtime{{}};
    // Lives outside the block, so the connection is still there to hear the notes that end as they
    // are destroyed.
    const Scope synthesizer;
    Strings heard;
    {
        SoundingNotes sound;
        sound.noteOff.connect(synthesizer, [&](const SongNote& note) {
            heard.push_back(std::to_string(note.channel) + ":" + std::to_string(note.pitch));
        });
        sound.play({.pitch = 43, .channel = 3}, 20s);
        sound.strike({.pitch = 69});
        sound.play({.pitch = 50, .channel = 3}, 10ms);
        runtime.advance(50ms);
        EXPECT_EQ(heard, Strings{"3:50"});
    }
    EXPECT_THAT(heard, testing::UnorderedElementsAre("3:50", "3:43", "0:69"));
    runtime.advance(30s);
    EXPECT_EQ(heard.size(), 3);
}

} // namespace

} // namespace virelle::test
