/*
 * Plays short tunes through a complete run and checks what sounds, which step is current and when
 * the run reports its end. The fixture starts a run with play(), moves it on with the app's
 * frames, and turns a pitch into a finger on the board with touch(). What the run sounds comes
 * back through its signals into a log, which heard() hands over and empties. Tests that strike a
 * note first wait for the stream to halt, since the strike is meant for the step that waits there.
 */
#include "screens/prototype/rules/RhythmRun.h"

#include "engine/Runtime.h"
#include "support/Frames.h"

#include <gmock/gmock.h>

namespace virelle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum TouchPhase;

/// String 0 lowest on screen, 100 units apart; each waits 2 units above its line.
class FlatBoard : public RhythmBoard {
public:
    // Screen y grows downwards: string 0 lies at 400 and string 3 at 100.
    double stringY(int string) const override { return 400 - 100.0 * string; }
    double stringHeight(int) const override { return 10; }
};

/// One note a step, at these pitches, half a second apart.
PrototypeSong tuneOf(const std::vector<int>& pitches) {
    // The velocity tells the steps apart in the log: 69 gets 80 + 9 = 89, 71 gets 81. The
    // accompaniment is 40/70 at each step.
    PrototypeSong song;
    Milliseconds start{0};
    for (const int pitch : pitches) {
        song.melody.push_back(
            {.start = start,
             .notes = {{.pitch = pitch,
                        .start = start,
                        .duration = 400ms,
                        .channel = 3,
                        .velocity = 80 + pitch % 10}},
             .accompaniment = {
                 {.pitch = 40, .start = start, .duration = 100ms, .channel = 2, .velocity = 70}}});
        start += 500ms;
    }
    song.tracks_channel = {{"melody", 3}, {"bass", 2}};
    return song;
}

class RhythmRunTest : public testing::Test, public Owner {
protected:
    // The run's last notes end as it goes, and are still heard.
    ~RhythmRunTest() override { run.reset(); }

    void play(PrototypeSong song, int fretActive = FretCell::columnCount) {
        // The run's signals exist only once it is built, and they are connected before prepare()
        // and start() so that nothing sounded from the start on is missed.
        run.emplace(std::move(song), RhythmRun::Setting{.board = board,
                                                        .events = events,
                                                        .speed = 0.1,
                                                        .renderRangeInTime = 2000ms,
                                                        .deviceScale = 1,
                                                        .fretActive = fretActive});
        run->sound().noteOn.connect(*this, [this](const SongNote& note) {
            m_heard.push_back("+" + std::to_string(note.pitch) + "/" +
                              std::to_string(note.velocity));
        });
        run->sound().noteOff.connect(*this, [this](const SongNote& note) {
            m_heard.push_back("-" + std::to_string(note.pitch));
        });
        events.playComplete.connect(*this, [this] { ++completions; });
        // An app frame moves the run on by a fixed 10 ms. The handler reaches through the
        // optional, so no frame may run once a test has reset it.
        runtime().enterFrame.connect(*this, [this](const FrameEvent&) { run->frame(10ms); });
        run->prepare();
        run->start();
    }

    void waitUntilHalted() {
        // The limit keeps a run that never halts from hanging the test. A failed assertion here
        // returns from this helper only, and the calling test goes on.
        for (int frame = 0; frame < 2000 && !run->isHalted(); ++frame)
            runFrames(10ms);
        ASSERT_TRUE(run->isHalted());
    }

    /// Touches the cell of that pitch on the lowest string that has it.
    void touch(TouchPhase phase, int pitch, TouchId finger = 1) {
        std::optional<FretCell> cell;
        // Goes from the lowest string up and stops at the first that holds the pitch, the opposite
        // choice to FretCell::forPitch: 69 becomes string 2, column 3, while its step lies on
        // string 1, column 10. A pitch that no string holds leaves the cell empty.
        for (int string = FretCell::stringCount - 1; string >= 0 && !cell; --string) {
            const int column = FretCell::openPitches[string] + FretCell::openColumn - pitch;
            if (column >= 0 && column < FretCell::columnCount)
                cell = FretCell{string, column};
        }
        run->fingerPress(phase, finger, cell);
    }

    // Empties the log, so an expectation sees just what sounded since the last call.
    std::vector<std::string> heard() { return std::exchange(m_heard, {}); }

    Runtime m_runtime{{}};
    // The board and the events are declared before the run that is given them, so they outlive it.
    FlatBoard board;
    RhythmEvents events;
    std::optional<RhythmRun> run;
    int completions = 0;

private:
    // Declared after the run and therefore destroyed before it, which is why the destructor resets
    // the run by hand: its last note-offs still write here.
    std::vector<std::string> m_heard;
};

TEST_F(RhythmRunTest, TheStreamWaitsAtANoteUntilItsPitchIsStruck) {
    play(tuneOf({69, 71, 72}));
    waitUntilHalted();
    const RhythmRun::Step& first = run->step(0);
    EXPECT_NEAR(first.y, board.checkLine(first.cell.string), 1);

    touch(Began, 70);
    EXPECT_TRUE(run->isHalted()) << "another pitch is free play";
    touch(Ended, 70);
    // 69 lies on two strings; the lower one's cell strikes it too.
    touch(Began, 69, 2);
    EXPECT_FALSE(run->isHalted());
    // The strike moves on to the next step at once, while the struck one stays held until its
    // finger lifts.
    EXPECT_EQ(run->currentStepIndex(), 1u);
    EXPECT_TRUE(run->step(0).holding);
    runFrames(200ms);
    touch(Ended, 69, 2);
    // 70 sounds with 89, the velocity of the step that waits, and not with the 80 that tuneOf
    // would give it.
    EXPECT_THAT(heard(), ElementsAre("+70/89", "-70", "+69/89", "-69"));
}

TEST_F(RhythmRunTest, AStrikeSchedulesTheStepsAccompanimentAfterTheFirst) {
    play(tuneOf({69, 71}));
    waitUntilHalted();
    touch(Began, 69);
    touch(Ended, 69);
    EXPECT_THAT(heard(), ElementsAre("+69/89", "-69")) << "the first note sounds alone";
    waitUntilHalted();
    touch(Began, 71);
    // Long enough for the accompaniment's 100 ms; 71 has no ending in the log because the finger
    // still holds it.
    runFrames(300ms);
    EXPECT_THAT(heard(), ElementsAre("+71/81", "+40/70", "-40"));
    EXPECT_EQ(completions, 0);
    // The last step has been struck, but the run completes only when the finger lifts.
    touch(Ended, 71);
    EXPECT_EQ(completions, 1);
}

TEST_F(RhythmRunTest, ASlideOntoTheWaitingNoteOnlyChangesThePitch) {
    play(tuneOf({69}));
    waitUntilHalted();
    touch(Began, 70);
    // The moved finger ends 70 and sounds 69, yet the step goes on waiting: it takes a new touch
    // to strike it.
    touch(Moved, 69);
    EXPECT_TRUE(run->isHalted());
    EXPECT_THAT(heard(), ElementsAre("+70/89", "-70", "+69/89"));
}

TEST_F(RhythmRunTest, AStepOutOfTheShownRangePlaysItselfAtItsLine) {
    play(tuneOf({69, 90, 50}));
    waitUntilHalted();
    touch(Began, 69);
    touch(Ended, 69);
    // Drops the first note's entries.
    heard();
    // 90 lies above the top pitch of 86 and 50 below the lowest string's range, so neither has a
    // cell to touch and the run gets to its end without a finger.
    EXPECT_TRUE(run->step(1).hidden);
    for (int frame = 0; frame < 2000 && completions == 0; ++frame)
        runFrames(10ms);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(run->step(2).hidden);
    EXPECT_THAT(heard(), testing::IsSupersetOf({"+90/80", "+50/80"}));
}

TEST_F(RhythmRunTest, ANoteHiddenWhileItWaitsPlaysItselfAndStaysHidden) {
    play(tuneOf({86, 85}));
    waitUntilHalted();
    // Seven columns reach up to 82, so both 86 and 85 fall out of the shown range. Eleven columns
    // bring them back into it, but not back into view.
    run->changeNotePos(7);
    EXPECT_TRUE(run->step(0).hidden);
    runFrames(20ms);
    EXPECT_EQ(run->currentStepIndex(), 1u);
    EXPECT_THAT(heard(), ElementsAre("+86/86", "+40/70")) << "with its accompaniment";
    run->changeNotePos(11);
    EXPECT_TRUE(run->step(1).hidden) << "a hidden step never shows again";
}

TEST_F(RhythmRunTest, OnlyTheFirstStartPlaysTheIntroduction) {
    PrototypeSong song = tuneOf({69});
    song.firtSection = {
        {.pitch = 45, .start = 0ms, .duration = 100ms, .channel = 2, .velocity = 60},
        {.pitch = 47, .start = 150ms, .duration = 100ms, .channel = 2, .velocity = 60}};
    play(std::move(song));
    runFrames(100ms);
    // 45 has had its 100 ms, while 47 is due at 150 ms and still pending. After the second start
    // 47 comes, and 45 is not heard again.
    run->stop();
    EXPECT_THAT(heard(), ElementsAre("+45/60", "-45")) << "stopping ends what sounds";
    run->start();
    runFrames(500ms);
    EXPECT_THAT(heard(), ElementsAre("+47/60", "-47"));
}

TEST_F(RhythmRunTest, TouchesAfterTheLastStrikeAreIgnoredAndItsEndCompletes) {
    play(tuneOf({69}));
    waitUntilHalted();
    touch(Began, 69);
    // No step is left to play, so the second finger makes no sound and doesn't complete the run
    // either.
    touch(Began, 72, 2);
    EXPECT_EQ(completions, 0);
    touch(Ended, 69);
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(heard(), ElementsAre("+69/89", "-69"));
}

TEST_F(RhythmRunTest, AFingerThatLiftsWhileStoppedEndsItsNote) {
    play(tuneOf({69, 71}));
    waitUntilHalted();
    touch(Began, 69);
    // A stopped run still accepts the lift, or the step would stay held; the touch that begins
    // afterwards is dropped.
    run->stop();
    touch(Ended, 69);
    EXPECT_FALSE(run->step(0).holding);
    EXPECT_THAT(heard(), ElementsAre("+69/89", "-69"));
    touch(Began, 71);
    EXPECT_THAT(heard(), IsEmpty()) << "a new touch waits for the game";
}

TEST_F(RhythmRunTest, AnEndedRunLeavesNoFingerSounding) {
    play(tuneOf({69, 71}));
    waitUntilHalted();
    touch(Began, 60);
    touch(Began, 69, 2);
    // One finger holds a free note and the other a struck one; both must end with the run, in
    // whichever order.
    run.reset();
    EXPECT_THAT(heard(), testing::UnorderedElementsAre("+60/89", "+69/89", "-60", "-69"));
}

} // namespace
} // namespace virelle::test
