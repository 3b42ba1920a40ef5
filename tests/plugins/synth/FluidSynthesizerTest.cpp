/*
 * Plays notes and MIDI files through the synthesizer and judges them by the sound that reaches a
 * simulated speaker. The fixture loads a sound font and picks a program, and each test then
 * alternates between advancing the speaker and listening to a stretch of it. Time passes only as
 * the speaker is advanced, so the stretches add up exactly. The last test uses the device output
 * instead, to start and stop files while audio is running.
 */
#include "plugins/synth/FluidSynthesizer.h"

#include "engine/audio/DeviceAudioOutput.h"
#include "support/Listening.h"
#include "support/MidiSketch.h"
#include "support/TestPlatform.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

namespace virelle::test {
namespace {

// A peak between the two limits passes neither check, so a faint remainder counts neither as
// silence nor as a clear sound.
constexpr double audible = -30;
constexpr double inaudible = -70;

class FluidSynthesizerTest : public testing::Test {
protected:
    FluidSynthesizerTest() {
        synth.fluidInit(audioSampleRate);
        // value() throws if the font can't be loaded, so no test goes on without an instrument.
        soundFont = synth.fluidSfLoad(defaultSoundFont, true).value();
        synth.fluidProgramChange(0, 40);
    }

    HeardSound hear(Milliseconds time) { return listen(*platform.speaker, time); }

    /// What is left once the hall has had a second to fall silent.
    double peakAfterASecond() {
        platform.speaker->advance(1s);
        return hear(200ms).peak();
    }

    Path fileOf(const TrackSketch& track) {
        // The counter gives each file its own name, so a file that is still in use is not
        // overwritten by the next.
        return putFile(platform.root / (std::to_string(++fileCount) + ".mid"), midiOf({track}));
    }

    TestPlatform platform;
    const Path defaultSoundFont = platform.folders.resources / "default.sf2";
    FluidSynthesizer synth{*platform.audio};
    int soundFont = 0;
    int fileCount = 0;
};

TEST_F(FluidSynthesizerTest, AViolinA4IsPromptPresentAndInTuneEvenAfterARest) {
    EXPECT_LT(hear(3s).peak(), inaudible);
    synth.fluidNoteOn(0, 69, 100);
    // Only the first 10 ms count here, so the limit is low: the note must have begun, not reached
    // its full level.
    EXPECT_GT(hear(10ms).peak(), -55);
    platform.speaker->advance(2s);
    const HeardSound note = hear(500ms);
    // Ten cents is a tenth of a semitone either way.
    EXPECT_NEAR(note.centsFrom(440), 0, 10);
    EXPECT_NEAR(note.peak(), -13, 4);

    synth.fluidNoteOff(0, 69);
    platform.speaker->advance(500ms);
    EXPECT_LT(peakAfterASecond(), inaudible);
}

TEST_F(FluidSynthesizerTest, AFileKeepsItsTimeAndWaitsWhileSuspended) {
    // The note starts at tick 1920, which the checks below place at two seconds: 1 s and 990 ms
    // are silent, and the next 100 ms are not. The five suspended seconds in between must not
    // count.
    synth.fluidPlay(fileOf({.program = 40, .notes = {{1920, 69, 960}}}));
    EXPECT_LT(hear(1s).peak(), inaudible);
    synth.fluidSuspend();
    EXPECT_LT(hear(5s).peak(), inaudible);
    synth.fluidResume();
    EXPECT_LT(hear(990ms).peak(), inaudible);
    EXPECT_GT(hear(100ms).peak(), audible);
}

TEST_F(FluidSynthesizerTest, NothingRingsOnAfterStopNotEvenBellsUnderThePedal) {
    // Controller 64 at 127 holds the sustain pedal down, so the notes would ring on after their
    // ends if stopping merely released the keys.
    const MidiTrack pedalDown{{0, RawMessage{0xB0, {64, 127}}}};
    const auto player = synth.fluidPlay(
        fileOf({.program = 14, .notes = {{0, 60}, {200, 67, 9000}}, .otherEvents = pedalDown}));
    EXPECT_GT(hear(500ms).peak(), audible);
    synth.stopMusicPlayer(player.value());
    EXPECT_LT(peakAfterASecond(), inaudible);
}

TEST_F(FluidSynthesizerTest, AFileLeavesTheInstrumentAndTheNextFileAsTheyWere) {
    const Path plain = fileOf({.notes = {{0, 60, 9000}}});
    // Returns three peaks: the file while it plays, the tail after its stop, and a note played
    // live. The closing three seconds let that note fade so that it can't leak into the next
    // measurement.
    const auto measure = [&] {
        const auto player = synth.fluidPlay(plain);
        const double filePeak = hear(1s).peak();
        synth.stopMusicPlayer(player.value());
        const double tail = hear(3s).peak();
        synth.fluidNoteOn(0, 69, 100);
        const double notePeak = hear(300ms).peak();
        synth.fluidNoteOff(0, 69);
        platform.speaker->advance(3s);
        return std::vector{filePeak, tail, notePeak};
    };
    const auto before = measure();

    // Besides a system exclusive message, the file lowers the channel volume, moves the pan to one
    // side and changes the program, all on the channel that the live note uses.
    const MidiTrack meddling{{0, RawMessage{0xF0, "\x7E\x7F\x09\x01\xF7"}},
                             {1, RawMessage{0xB0, {7, 10}}},
                             {1, RawMessage{0xB0, {10, 0}}},
                             {1, PatchChange{0, 73}}};
    synth.fluidPlay(fileOf({.notes = {{10}}, .otherEvents = meddling}));
    platform.speaker->advance(5s);
    // Compares the peaks pair by pair and allows each a difference of 3.
    EXPECT_THAT(measure(), testing::Pointwise(testing::DoubleNear(3), before));
}

TEST_F(FluidSynthesizerTest, AReferenceStopsItsOwnFileOnlyAndIsHarmlessOnceStale) {
    // At the 960 ticks a second seen in the timing test, 90,000 ticks last almost 94 seconds, so
    // no drone ends by itself during this test.
    const Path drone = fileOf({.program = 40, .notes = {{0, 69, 90'000}}});
    std::vector<PlayerReference> players;
    for (int count = 0; count < 5; ++count)
        players.push_back(synth.fluidPlay(drone).value());
    // Index 3 is stopped twice. The second time its reference is stale and must not hit the fifth
    // file, which has to be heard afterwards.
    for (const int index : {0, 1, 2, 3, 3})
        synth.stopMusicPlayer(players[index]);
    EXPECT_GT(peakAfterASecond(), audible);
    synth.stopMusicPlayer(players[4]);
    EXPECT_LT(peakAfterASecond(), inaudible);

    synth.fluidQuit();
    // After quitting, an old reference and a new note must both be harmless and silent.
    synth.stopMusicPlayer(players[4]);
    synth.fluidNoteOn(0, 69, 100);
    EXPECT_LT(hear(100ms).peak(), inaudible);
}

TEST_F(FluidSynthesizerTest, RefusesWhatIsNeitherASoundFontNorAMidiFile) {
    // Opening a pipe that has no writer would block, so a loader that doesn't look at the kind of
    // file first would hang here.
    const Path pipe = platform.root / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The beginning of a real sound font gets past a check of the header alone and fails only when
    // the rest is read.
    const Path cutSoundFont =
        putFile(platform.root / "cut", readFile(defaultSoundFont)->substr(0, 9000));
    testing::internal::CaptureStderr();
    for (const Path& path : {putFile(platform.root / "text"), putFile(platform.root / "empty", ""),
                             platform.root / "missing", platform.root.path(), pipe, cutSoundFont}) {
        EXPECT_FALSE(synth.fluidSfLoad(path, true)) << path;
        EXPECT_FALSE(synth.fluidPlay(path)) << path;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The font loaded by the fixture must still play after all the refusals.
    synth.fluidNoteOn(0, 69, 100);
    EXPECT_GT(hear(200ms).peak(), audible);
}

TEST_F(FluidSynthesizerTest, ListsTheProgramsOfASoundFontUntilItIsUnloaded) {
    EXPECT_THAT(synth.fluidGetListPrograms(soundFont), testing::IsSupersetOf({40, 41, 42}));
    synth.fluidNoteOn(0, 69, 100);
    // The note is still held, so unloading has to silence it as well.
    synth.fluidSfUnload(soundFont);
    EXPECT_THAT(synth.fluidGetListPrograms(soundFont), testing::IsEmpty());
    EXPECT_LT(peakAfterASecond(), inaudible);
}

TEST_F(FluidSynthesizerTest, TheLoudestChordDoesNotClip) {
    // Fifty keys at the highest velocity. The peak may lie between -0.9 and -0.1, loud but still
    // below full scale at 0.
    for (int key = 40; key < 90; ++key)
        synth.fluidNoteOn(0, key, 127);
    EXPECT_NEAR(hear(500ms).peak(), -0.5, 0.4);
}

TEST_F(FluidSynthesizerTest, FilesStartAndStopSafelyAgainstARunningAudioThread) {
    testing::internal::CaptureStderr();
    DeviceAudioOutput device;
    EXPECT_LE(std::ranges::count(testing::internal::GetCapturedStderr(), '\n'), 1)
        << "a missing device gets one line";
    FluidSynthesizer live(device);
    ASSERT_TRUE(live.fluidInit(audioSampleRate) && live.fluidSfLoad(defaultSoundFont, true));
    // Keys below the piano's, at no volume: a machine with speakers stays quiet.
    const Path file =
        fileOf({.notes = {{0, 0}, {1, 1}, {2, 2}}, .otherEvents = {{0, RawMessage{0xB0, {7, 0}}}}});
    // Repeated many times because a clash with the audio thread depends on timing and may not show
    // in a single round.
    for (int round = 0; round < 100; ++round)
        live.stopMusicPlayer(live.fluidPlay(file).value());
}

} // namespace
} // namespace virelle::test
