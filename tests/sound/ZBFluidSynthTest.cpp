/*
 * Tests the wrapper around the synthesizer plug-in: its retries, timed notes, file playback and
 * behaviour on suspension. Retries and note ends depend on the runtime's clock, so the tests run
 * frames and compare exact times. The plug-in is the real one, except where its libraries have to
 * appear late.
 */
#include "SoundFixture.h"
#include "support/Listening.h"
#include "support/MidiSketch.h"

namespace virelle::test {
namespace {

using testing::ElementsAre;
using ZBFluidSynthTest = SoundFixture;

/// A plug-in whose library appears only at a given try.
struct LateSynthesizer : Synthesizer {
    bool isAvailable() const override { return triesNeeded <= 0; }
    // With `triesNeeded` at 3, two calls fail and the third succeeds, after which `isAvailable`
    // agrees.
    bool tryLoadLibs() override { return --triesNeeded <= 0; }

    int triesNeeded = 0;
};

TEST_F(ZBFluidSynthTest, GivesThePlugInThreeTries) {
    const struct {
        int triesNeeded;
        bool ok;
        double after;
    } cases[]{{0, true, 0}, {1, true, 100}, {3, true, 300}, {4, false, 300}};
    for (const auto& [triesNeeded, ok, after] : cases) {
        LateSynthesizer plugin;
        plugin.triesNeeded = triesNeeded;
        ZBFluidSynth synth(plugin, {});
        std::vector<std::pair<bool, double>> answers;
        synth.checkAvailable(owner, [&, start = now()](bool answer) {
            answers.emplace_back(answer, (now() - start).count());
        });
        runFrames(1s);
        EXPECT_THAT(answers, ElementsAre(std::pair(ok, after))) << triesNeeded;
    }
}

TEST_F(ZBFluidSynthTest, ABadSoundFontFailsAfterThreeLoadsAndAMissingResourceAtOnce) {
    startSynthesizer();
    std::vector<bool> answers;
    const auto record = [&](bool ok) { answers.push_back(ok); };
    sound.synth.loadSounfont("missing.sf2", owner, record);
    // Answered before any frame has run. `times` below holds no entry for it, so the synthesizer
    // was never asked.
    EXPECT_THAT(answers, ElementsAre(false));
    sound.synth.loadSounfont(putFile(world.platform.root / "text.sf2"), owner, record);
    runFrames(1s);
    EXPECT_THAT(answers, ElementsAre(false, false));
    // Start-up took 200 ms, so the loads come 100, 200 and 300 ms after the request.
    EXPECT_THAT(times, ElementsAre(300, 400, 500));
    EXPECT_THAT(sound.synth.getListPrograms(), testing::IsEmpty());
}

TEST_F(ZBFluidSynthTest, ATimedNoteEndsWithThePedalUpUnlessItsTimerIsCancelled) {
    sound.synth.playNote({.pitch = 60, .channel = 2, .velocity = 90}, 255ms);
    sound.synth.playNote({.pitch = 62, .velocity = 90}, 100ms).cancel();
    sound.synth.playNote({.pitch = 64, .velocity = 90}, std::nullopt);
    runFrames(1s);
    // Controller 64 is the sustain pedal; at 0 it is up, so it cannot hold the note past its end.
    // The cancelled note and the one without a duration get no end.
    EXPECT_THAT(events, ElementsAre(SynthesizerEvent{Type::NoteOn, 2, 60, 90}, testing::_,
                                    testing::_, SynthesizerEvent{Type::Control, 2, 64, 0},
                                    SynthesizerEvent{Type::NoteOff, 2, 60}));
    // Between the frames at 250 and 260 ms, so the timer does not wait for a frame.
    EXPECT_EQ(times.back(), 255);
}

TEST_F(ZBFluidSynthTest, StoppingWithoutAReferenceStopsOnlyTheLastFile) {
    startSynthesizer();
    const std::string song = midiOf({{.notes = {{0, 60, 9000}}}});
    sound.synth.playMIDI(putFile(world.platform.root / "first.mid", song));
    sound.synth.playMIDI(putFile(world.platform.root / "second.mid", song));
    sound.synth.stopMusicPlayer();
    sound.synth.stopMusicPlayer();
    // Two starts and one stop: the second call finds no last file and leaves the first one
    // playing.
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[2].type, Type::StopFile);
    EXPECT_EQ(events[2].path.filename(), "second.mid");
}

TEST_F(ZBFluidSynthTest, FallsSilentWhileTheAppIsSuspended) {
    startSynthesizer();
    sound.synth.playNoteOn({.pitch = 69, .velocity = 100});
    engine.feedSystemEvent(SystemEvent::ApplicationSuspend);
    EXPECT_LT(listen(*world.platform.speaker, 100ms).peak(), -100);
    engine.feedSystemEvent(SystemEvent::ApplicationResume);
    // The note was not struck again, so suspension only silenced it.
    EXPECT_GT(listen(*world.platform.speaker, 100ms).peak(), -30);
}

} // namespace
} // namespace virelle::test
