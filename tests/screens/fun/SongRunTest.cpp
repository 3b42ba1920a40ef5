/*
 * Plays small made-up songs through a NoteStream or a whole SongRun and checks what sounds, what
 * is scored and when. The fixture's play() connects the listeners, ties the run to the frame event
 * and starts it. The tests then pass time with runFrames and make strokes with moveArcher. Strikes
 * and releases collect in one signed list that heard() empties, so each check sees only what
 * happened since the last. The bow and style members can be changed while the run goes on.
 */
#include "screens/fun/rules/SongRun.h"

#include "engine/Runtime.h"
#include "engine/system/Random.h"
#include "music/SongLoader.h"
#include "screens/fun/rules/PlayStyle.h"
#include "screens/fun/rules/StreamEvents.h"
#include "support/Frames.h"
#include "support/OutsideReader.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum BowDirection;

constexpr int beat = 480;
constexpr std::size_t gString = 0;
constexpr std::size_t dString = 1;
constexpr std::size_t aString = 2;

/// At 120 beats a minute a note moves 1 unit in 5 ms: 2000 ms from the nut, 300 ms in the zone.
constexpr StringLine upright{{0, 0}, {0, 400}};
const StreamLayout layout{{upright, upright, upright, upright}, 500, 1};

// Takes beats and stores ticks, so beat 1.9 becomes tick 912. Channel 1 marks the note apart from
// the melody notes, which leave the channel at its default.
SongNote accompanying(int pitch, double startBeat, double beats = 1) {
    return {.pitch = pitch, .start = startBeat * beat, .duration = beats * beat, .channel = 1};
}

/// Pitches and their lengths in beats, one after the other.
LoadedSong melodyOf(const std::vector<std::pair<int, double>>& notes, double firstBeat = 0) {
    LoadedSong song{.tick_per_beat = beat};
    double tick = firstBeat * beat;
    for (const auto& [pitch, beats] : notes) {
        // Each note becomes a step of its own, and the step's tick equals the note's start. A
        // firstBeat above 0 leaves room for an introduction.
        song.melody.push_back(
            {.tick = tick, .notes = {{.pitch = pitch, .start = tick, .duration = beats * beat}}});
        tick += beats * beat;
    }
    return song;
}

class SongRunTest : public testing::Test, public Owner {
protected:
    void play(LoadedSong song) {
        run.emplace(std::move(song), SongRun::Setting{layout, 55, style, events, m_random});
        // The listeners are connected before start(), so the run's first notes are not missed. A
        // release is stored as the negative pitch, which keeps strikes and releases in one ordered
        // list.
        run->sound().noteOn.connect(*this, [this](auto& note) { m_heard.push_back(note.pitch); });
        run->sound().noteOff.connect(*this, [this](auto& note) { m_heard.push_back(-note.pitch); });
        events.onScore.connect(*this, [this](auto& report) { reports.push_back(report); });
        events.playComplete.connect(*this, [this] { ++completions; });
        // The bow is read anew at each frame, so a test that changes a field of it changes what
        // the next frame sees.
        runtime().enterFrame.connect(*this, [this](auto&) { run->frame(bow); });
        run->start();
    }

    void waitForNote() {
        // Gives up after 1000 frames of 10 ms, ten seconds in all. The assertion after the loop
        // then fails instead of the test hanging.
        for (int frame = 0; frame < 1000 && !run->stream().isHeld(); ++frame)
            runFrames(10ms);
        ASSERT_TRUE(run->stream().isHeld());
    }

    void takeNote(BowDirection direction = Forward) {
        waitForNote();
        // Strokes the string that the waiting step asks for, so the helper works for a melody that
        // crosses strings.
        run->moveArcher(direction, run->stream().step(taken()).string);
    }

    /// A stroke every 40 ms.
    void draw(Milliseconds time, BowDirection direction, std::size_t string) {
        // Time passes before each stroke, so the last stroke falls at the very end: 480 ms make 12
        // strokes.
        for (; time > 0ms; time -= 40ms) {
            runFrames(40ms);
            run->moveArcher(direction, string);
        }
    }

    /// The keys struck since the last call, and the keys released as negative numbers.
    std::vector<int> heard() { return std::exchange(m_heard, {}); }
    std::size_t taken() const { return run->stream().currentStepIndex(); }

private:
    Runtime m_runtime{{}};
    Random m_random{1};
    std::vector<int> m_heard;

protected:
    // These are declared before the run, so they are destroyed after it. The run is given style
    // and events and must not outlive them.
    PlayStyle style;
    StreamEvents events;
    SongRun::BowState bow;
    std::optional<SongRun> run;
    std::vector<ScoreReport> reports;
    int completions = 0;
};

TEST(NoteStreamTest, PlaysTheHighestNoteInReachOnTheStringThatHasIt) {
    struct Case {
        std::vector<int> chord;
        int lowestNote;
        int pitch;
        std::size_t string;
    };
    // The strings lie 7 semitones apart from the lowest note: with 55 they start at 55, 62, 69 and
    // 76. So 61 is still on string 0 and 62 is on string 1. The top string reaches 85, which is
    // why 85 wins over 86. Where nothing is in reach, the highest note is kept on the nearest end
    // string, as with 95 and 40.
    const std::vector<Case> cases{
        {{61}, 55, 61, 0},     {{62}, 55, 62, 1},     {{76}, 55, 76, 3},
        {{55}, 48, 55, 1},     {{42}, 36, 42, 0},     {{60, 70}, 55, 70, 2},
        {{86, 85}, 55, 85, 3}, {{90, 95}, 55, 95, 3}, {{40, 30}, 55, 40, 0}};
    for (const Case& expected : cases) {
        LoadedSong song{.melody = {MelodyStep{}}};
        for (const int pitch : expected.chord)
            song.melody[0].notes.push_back({.pitch = pitch});
        const NoteStream stream(song, layout, expected.lowestNote);
        EXPECT_EQ(stream.step(0).note.pitch, expected.pitch);
        EXPECT_EQ(stream.step(0).string, expected.string) << expected.pitch;
        EXPECT_EQ(stream.progress(), 0) << "in a song of no length";
    }
}

TEST(NoteStreamTest, FollowsTheTempoAndItsChanges) {
    LoadedSong song = melodyOf({{62, 1}, {64, 1.01}});
    song.tempo_events.push_back({.tick = 960, .tempo = 1'000'000});
    song.patch_change = {{960, 3, 48}};
    NoteStream stream(song, layout, 55);
    // A length of exactly one beat has no tail, while 1.01 beats has one.
    EXPECT_FALSE(stream.hasTail(0));
    EXPECT_TRUE(stream.hasTail(1));

    // At 120 beats a minute 480 ticks take 500 ms, so 16 ms are 15.36 ticks. After 985 ms more the
    // clock stands at 960.96 and has passed the change at 960, which is handed out once. The new
    // tempo makes a beat last a second.
    EXPECT_THAT(stream.advance(16ms), IsEmpty());
    EXPECT_DOUBLE_EQ(stream.clock().playTime(), 15.36);
    EXPECT_THAT(stream.advance(985ms), ElementsAre(TimedPatchChange{960, 3, 48}));
    EXPECT_THAT(stream.advance(1ms), IsEmpty());
    EXPECT_EQ(stream.clock().tickToMs(beat), 1000ms);
}

TEST(NoteStreamTest, PlaysAtTheDefaultTempoUntilTheFileSetsItsOwn) {
    const TemporaryFolder folder;
    const Path file = putFile(folder / "late.mid", lateTempoSong());
    const LoadedSong song =
        SongLoader::loadSongFromBytes(lateTempoSong(), {.setViolin = true}).song.value();
    NoteStream stream(song, layout, 55);
    // When the stream's clock reaches each step, to the millisecond.
    std::vector<double> reached;
    for (Milliseconds time = 0ms; time < 3s; time += 1ms) {
        // The small tolerance absorbs the rounding that adds up over thousands of 1 ms advances.
        // Without it a step could be noted one millisecond late.
        while (reached.size() < song.melody.size() &&
               stream.clock().playTime() >= song.melody[reached.size()].tick - 1e-6)
            reached.push_back(time.count());
        stream.advance(1ms);
    }
    const auto expected = noteStartsByOutsideReader(file);
    EXPECT_THAT(expected, ElementsAre(0, 500, 1000, 1500, 2000));
    EXPECT_THAT(reached, testing::Pointwise(testing::DoubleNear(1), expected));
}

TEST_F(SongRunTest, TheStreamWaitsForThePlayer) {
    play(melodyOf({{62, 1}, {64, 1}}));
    waitForNote();
    EXPECT_NEAR(now().count(), 2000, 10);
    const double position = run->stream().clock().playTime();
    // The note is held, so these five seconds leave the stream's clock where it was, and so does a
    // stroke on the wrong string.
    runFrames(5s);
    run->moveArcher(Forward, aString);
    EXPECT_EQ(run->stream().clock().playTime(), position);
    EXPECT_THAT(heard(), IsEmpty()) << "the wrong string is mute";

    run->moveArcher(Forward, dString);
    EXPECT_THAT(heard(), ElementsAre(62));
    EXPECT_THAT(reports, ElementsAre(ScoreReport{.step = 0, .accuracy = 1}));
    waitForNote();
    // 2000 ms of approach, 5000 ms of waiting and one beat of 500 ms make 7500.
    EXPECT_NEAR(now().count(), 7500, 20);
}

TEST_F(SongRunTest, AccuracyRisesThroughTheZone) {
    play(melodyOf({{62, 1}}));
    // The zone opens at 1700 ms, 300 ms before the arrival, so a stroke at 1690 takes nothing. At
    // 1850 the note is halfway through the zone, which gives an accuracy of 0.5.
    runFrames(1690ms);
    run->moveArcher(Forward, dString);
    EXPECT_THAT(reports, IsEmpty());
    runFrames(160ms);
    run->moveArcher(Forward, dString);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_NEAR(*reports[0].accuracy, 0.5, 1e-9);
}

TEST_F(SongRunTest, ASteadyBowTakesTheNextNoteAsItArrives) {
    bow.isFocused = true;
    play(melodyOf({{62, 1}, {64, 1}, {66, 1}}));
    takeNote();
    // The next note is 500 ms away. At 480 ms the first still sounds, and the frames up to 520 ms
    // let the steady bow take the second.
    draw(480ms, Forward, dString);
    EXPECT_THAT(heard(), ElementsAre(62));
    runFrames(40ms);
    EXPECT_THAT(heard(), ElementsAre(-62, 64)) << "with no further stroke";
    EXPECT_EQ(reports.back(), (ScoreReport{.step = 1, .accuracy = 1}));
    runFrames(1s);
    EXPECT_EQ(taken(), 2) << "a bow that has not been moving takes nothing";
}

TEST_F(SongRunTest, ABowThatWasLetGoTakesNothing) {
    play(melodyOf({{62, 1}, {64, 1}}));
    takeNote();
    draw(320ms, Forward, dString);
    draw(160ms, Forward, aString);
    run->archerStop();
    runFrames(1s);
    EXPECT_THAT(heard(), ElementsAre(62, -62));
}

TEST_F(SongRunTest, KeepPullingNeedsAStrokeForEachNote) {
    style.revertDirection = true;
    play(melodyOf({{62, 1}, {64, 1}}));
    takeNote();
    // With revertDirection set, going on in the same direction does not take the next note, even
    // after a full second. A new stroke the same way repeats the old note, and only the turn takes
    // 64.
    draw(1s, Forward, dString);
    EXPECT_THAT(heard(), ElementsAre(62));
    run->archerStop();
    run->moveArcher(Forward, dString);
    EXPECT_THAT(heard(), ElementsAre(-62, 62));
    run->archerStop();
    run->moveArcher(Backward, dString);
    EXPECT_THAT(heard(), ElementsAre(-62, 64));
}

TEST_F(SongRunTest, KeepPullingCountsATurnMadeBeforeTheNoteArrives) {
    style.revertDirection = true;
    play(melodyOf({{62, 2}, {64, 1}}));
    takeNote();
    run->archerStop();
    // The turn first repeats 62. The next note is 1000 ms away and its zone opens at 700, so a
    // draw of 800 ms still reaches it and the turn counts for it.
    draw(800ms, Backward, dString);
    EXPECT_THAT(heard(), ElementsAre(62, -62, 62, -62, 64));
}

TEST_F(SongRunTest, MagicAngleTakesAndKeepsANoteOnAnyString) {
    style.modeMagic1 = true;
    play(melodyOf({{62, 4}, {64, 1}}));
    waitForNote();
    run->moveArcher(Forward, gString);
    run->moveArcher(Forward, aString);
    EXPECT_THAT(heard(), ElementsAre(62));
    // The style is read at each stroke, so switching the rule off makes the very next stroke on a
    // wrong string end the note.
    style.modeMagic1 = false;
    run->moveArcher(Forward, gString);
    EXPECT_THAT(heard(), ElementsAre(-62));
}

TEST_F(SongRunTest, AutoSustainLetsATakenNoteRingOutButNotAFreeOne) {
    style.playStep = true;
    play(melodyOf({{64, 2}, {66, 1}}));
    takeNote();
    runFrames(300ms);
    run->archerStop();
    // The note is two beats long, 1000 ms. Let go at 300, it still rings at 990 and has ended at
    // 1010.
    runFrames(690ms);
    EXPECT_THAT(heard(), ElementsAre(64));
    runFrames(20ms);
    EXPECT_THAT(heard(), ElementsAre(-64));

    style.revertDirection = true;
    run->moveArcher(Forward, dString);
    run->archerStop();
    EXPECT_THAT(heard(), ElementsAre(64, -64));
}

TEST_F(SongRunTest, ALateTurnRepeatsTheSlurredNoteInsteadOfTakingTheNext) {
    play(melodyOf({{62, 1}, {64, 0.5}, {66, 1}}));
    takeNote();
    takeNote();
    runFrames(100ms);
    heard();
    // The third note is only 150 ms away and so already in its zone. The saved moment of the turn
    // is what keeps the backward stroke from taking it.
    run->saveTimeChangeDirection();
    run->archerStop();
    run->moveArcher(Backward, dString);
    EXPECT_THAT(heard(), ElementsAre(-64, 64));
    EXPECT_EQ(taken(), 2);
}

TEST_F(SongRunTest, ALongNoteIsReportedOnlyWhileItIsHeld) {
    LoadedSong song = melodyOf({{62, 2}});
    // The second step stands at beat 8, far enough away that it cannot be taken during the two
    // seconds of drawing.
    song.melody.push_back(melodyOf({{64, 1}}, 8).melody[0]);
    play(song);
    takeNote();
    draw(2s, Forward, dString);
    // The note lasts 1000 ms, so only 25 of the 50 strokes report it as held, beside the one
    // report for taking it.
    EXPECT_EQ(reports.size(), 1 + 1000 / 40);
    EXPECT_EQ(reports.back(), (ScoreReport{.step = 0, .accuracy = 1, .longNote = true}));
}

TEST_F(SongRunTest, TheIntroductionPlaysOnceAcrossAPause) {
    LoadedSong song = melodyOf({{62, 1}}, 2);
    song.firstSection = {accompanying(40, 0), accompanying(43, 1, 0.5)};
    play(song);
    runFrames(200ms);
    // The first note should sound for 500 ms, but the pause at 200 ms releases it, and the restart
    // does not strike it again. The song then has 800 ms to go: 200 + 5000 + 800 = 6000.
    run->stop();
    runFrames(5s);
    EXPECT_THAT(heard(), ElementsAre(40, -40));
    run->start();
    waitForNote();
    EXPECT_THAT(heard(), ElementsAre(43, -43));
    EXPECT_NEAR(now().count(), 6000, 10);
}

TEST_F(SongRunTest, AccompanimentStartsWithItsStepAndGivesWayToTheNext) {
    LoadedSong song = melodyOf({{62, 1}, {69, 1}, {62, 1}});
    song.melody[0].accompaniment = {accompanying(30, 0)};
    // The note at beat 1.9 would sound 450 ms after its step. The next step is taken 300 ms in, so
    // 41 is never heard.
    song.melody[1].accompaniment = {accompanying(40, 1), accompanying(41, 1.9)};
    song.melody[2].accompaniment = {accompanying(40, 2)};
    play(song);
    takeNote();
    takeNote();
    EXPECT_THAT(heard(), ElementsAre(62, -62, 69, 40));

    runFrames(300ms);
    run->moveArcher(Forward, dString);
    EXPECT_THAT(heard(), ElementsAre(-69, 62, -40, 40));
    runFrames(490ms);
    EXPECT_THAT(heard(), IsEmpty()) << "the earlier note's end must not cut the repeated one";
    runFrames(20ms);
    EXPECT_THAT(heard(), ElementsAre(-40));
}

TEST_F(SongRunTest, VirellePlaysOnTheBowsStringForNoPoints) {
    style.modeMagic2 = true;
    bow.stringActive = dString;
    play(melodyOf({{62, 1}, {69, 1}}));
    runFrames(5s);
    run->moveArcher(Forward, aString);
    // The bow rests on the D string, so the stream plays 62 by itself and waits at 69, which needs
    // the A string. The player's own stroke there does nothing.
    EXPECT_THAT(heard(), ElementsAre(62, -62));

    bow.stringActive = aString;
    runFrames(490ms);
    EXPECT_EQ(completions, 0);
    runFrames(100ms);
    EXPECT_THAT(heard(), ElementsAre(69, -69));
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(SongRunTest, TheSongEndsOnceTheFingerHasLeftEvenAfterAPause) {
    bow.isFocused = true;
    play(melodyOf({{62, 1}}));
    takeNote();
    run->archerStop();
    runFrames(1s);
    run->stop();
    bow.isFocused = false;
    runFrames(1s);
    // Lifting the finger during the pause does not end the song, since only a running one can end.
    // The second start() further down checks that completion is not sent twice.
    EXPECT_EQ(completions, 0);
    run->start();
    runFrames(100ms);
    run->start();
    runFrames(100ms);
    EXPECT_EQ(completions, 1);
}

TEST_F(SongRunTest, TheTriggerRulePullsTheStreamForward) {
    style.turnOnTrigger = true;
    play(melodyOf({{62, 1}, {64, 1}}));
    run->moveArcher(Forward, dString);
    EXPECT_THAT(heard(), ElementsAre(62));
    // The stroke takes a note that is still 2000 ms away. The stream jumps to it, so the following
    // note is one beat off: 500 ms at 5 ms a unit, or 100 units.
    EXPECT_NEAR(run->stream().distanceOf(1), 100, 1e-9);
}

TEST_F(SongRunTest, OnlyAnExtendedStepsTickTimersRunTwoSecondsLonger) {
    play(melodyOf({{62, 1}}));
    std::vector<std::size_t> fired;
    for (const std::size_t step : {0, 1, 2})
        run->tickTimers().startTimer(
            0, beat, [&fired, step] { fired.push_back(step); }, step);
    run->extendSustainingForStep(0);
    run->extendSustainingForStep(1);
    run->revertSustainingForStep(1);

    // Two seconds are four beats, so the timer of step 0 moves from tick 480 to 2400. Step 1 was
    // extended and reverted, so it fires on time with step 2.
    run->tickTimers().checkTimers(5 * beat - 1);
    EXPECT_THAT(fired, ElementsAre(1, 2));
    run->tickTimers().checkTimers(5 * beat);
    EXPECT_THAT(fired, ElementsAre(1, 2, 0));
}

} // namespace
} // namespace virelle::test
