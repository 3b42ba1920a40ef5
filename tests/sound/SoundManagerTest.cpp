/*
 * Tests the sound manager on the real synthesizer and audio channels: loading fonts, handing out
 * channels, fades, music and the simulator's shortcut. Some tests compare recorded events, others
 * measure the peak of what the speaker plays, in decibels. The speaker and the app's clock advance
 * separately, so a test of anything timed by both has to move them together. The last two tests
 * need no fixture and check how track names and keys are mapped.
 */
#include "SoundFixture.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/audio/AudioChannels.h"
#include "sound/SampledNote.h"
#include "sound/TrackWords.h"
#include "support/Listening.h"

namespace virelle::test {
namespace {

using testing::ElementsAre;

struct SoundManagerTest : SoundFixture {
    /// Runs the app's clock and the sound together, and returns the peak of the last 10 ms.
    double peakAfter(Milliseconds time) {
        // Overwritten at each step, so only the last slice counts. Each slice is heard before the
        // clock moves past it.
        double peak = 0;
        for (Milliseconds passed{0}; passed < time; passed += 10ms) {
            peak = listen(*world.platform.speaker, 10ms).peak();
            runFrames(10ms);
        }
        return peak;
    }
};

TEST_F(SoundManagerTest, LoadsTheChosenSoundFontUnlessTheDefaultIsForced) {
    startSynthesizer();
    EXPECT_TRUE(sound.synth.inited());
    manager.unloadSound();
    world.core.settings.soundfontFile = FoundFile{.name = "mine.sf2", .path = "/gone/mine.sf2"};

    std::vector<bool> answers;
    manager.loadSound(owner, [&](bool ok) { answers.push_back(ok); });
    // A second leaves room for the repeated loads, which come 100 ms apart, before the answer is
    // false.
    runFrames(1s);
    EXPECT_EQ(events.back().path, "/gone/mine.sf2");
    manager.loadSound(
        owner, [&](bool ok) { answers.push_back(ok); }, SoundFontChoice::Default);
    runFrames(1s);
    EXPECT_THAT(answers, ElementsAre(false, true));
    EXPECT_THAT(manager.getListPrograms(), testing::IsSupersetOf({40, 41, 42}));
}

TEST_F(SoundManagerTest, TheMelodyKeepsItsProgramOnASharedChannel) {
    manager.setTrackPatchAndChannel({{"melody", {40, 1, true}}, {"piano", {0, 1}}});
    // The melody is listed first but sent last. Both tracks share channel 1, where the later
    // program stays in force.
    EXPECT_THAT(numbersOf(Type::Program), ElementsAre(0, 40));
}

TEST_F(SoundManagerTest, EachEffectIsHeardWithRoomToSpareAndEndsInSilence) {
    EXPECT_FALSE(manager.playSound("star_gain"));
    for (const char* name : {"exp_gain", "level_up", "star_gain"}) {
        manager.addSound(name);
        ASSERT_TRUE(manager.playSound(name)) << name;
        EXPECT_NEAR(listen(*world.platform.speaker, 3s).peak(), -12, 5) << name;
        // Channel 1 is free again after the three seconds, so each effect has ended by itself.
        EXPECT_EQ(sound.audioChannels.findFreeChannel(1), 1) << name;
    }
}

TEST_F(SoundManagerTest, WithAllChannelsBusyTheOldestEffectsGiveWay) {
    manager.addSound("level_up");
    manager.addSound("star_gain");
    manager.playSound("star_gain");
    // Starts at 2 because star_gain holds channel 1. The loop fills the channels up to `count` -
    // 1.
    for (int count = 2; count < AudioChannels::count; ++count)
        manager.playSound("level_up");
    sound.audioChannels.stop(1);
    // Channel 1 is free and goes first. It then holds the newest effect, so the next ones replace
    // the oldest, on 2, 3 and 4.
    for (const int channel : {1, 2, 3, 4})
        EXPECT_EQ(manager.playSound("level_up"), channel);
}

TEST_F(SoundManagerTest, ADurationFadesItsOwnEffectAndNotTheNextOnThatChannel) {
    manager.addSound("level_up");
    manager.playSound("level_up");
    const double unfaded = peakAfter(1s);

    manager.stopAllChannel();
    manager.playSound("level_up", {.duration = 500ms});
    // A drop of 6 dB is half the amplitude, so the fade is halfway at 1 s. It is over by 1510 ms,
    // when the channel must be free.
    EXPECT_NEAR(peakAfter(1s), unfaded - 6, 0.5);
    peakAfter(510ms);
    EXPECT_FALSE(sound.audioChannels.isPlaying(1));

    // Stopped before its fade is done. If that fade lived on, it would lower the next effect on
    // the same channel.
    manager.playSound("level_up", {.duration = 100ms});
    manager.stopAllChannel();
    manager.playSound("level_up");
    EXPECT_NEAR(peakAfter(1s), unfaded, 0.1);
}

TEST_F(SoundManagerTest, BackgroundMusicLoopsAndIsNotRestartedByItsOwnName) {
    int starts = 0;
    sound.audioChannels.clipStarted.connect(owner, [&](const AudioClip&) { ++starts; });
    manager.music().addStream("star_gain", "");
    manager.music().playBackgroundMusic("star_gain");
    world.platform.speaker->advance(2s);
    manager.music().playBackgroundMusic("star_gain");
    EXPECT_EQ(starts, 1);
    manager.music().disposeSong("star_gain");
    // The disposed name is no longer known, so this starts nothing.
    manager.music().playSong("star_gain");
    EXPECT_FALSE(sound.audioChannels.isPlaying(MusicStreams::channel));
}

struct SimulatorSoundTest : SoundFixture {
    SimulatorSoundTest()
        : SoundFixture([](PlatformOptions& options) { options.system.isSimulator = true; }) {}
};

TEST_F(SimulatorSoundTest, AnswersAtOnceWithoutTouchingTheSynthesizer) {
    int successes = 0;
    manager.initSoundEngine(owner, [&](bool ok) { successes += ok; });
    manager.loadSound(owner, [&](bool ok) { successes += ok; });
    // No frame has run, so both answers came from within the calls themselves.
    EXPECT_EQ(successes, 2);
    manager.setTrackPatchAndChannel({{"melody", {40, 1, true}}});
    manager.playNoteOn({.pitch = 69, .velocity = 100});
    manager.playNoteOff({.pitch = 69});
    EXPECT_THAT(events, testing::IsEmpty());
}

TEST(TrackWords, NameAProgram) {
    // The number after the underscore counts from one: melody_41 is program 40, while a_129 would
    // be 128, beyond the last MIDI program, 127. The capital in Cello is enough to miss the word.
    const std::pair<const char*, std::optional<int>> cases[]{
        {"melody_41", 40}, {"cello part", 42}, {"guitar", 14}, {"Cello", {}},
        {"violin_a", {}},  {"violin_", {}},    {"a_1_2", {}},  {"a_129", {}}};
    for (const auto& [name, program] : cases)
        EXPECT_EQ(programOfTrack(name), program) << name;
}

TEST(SampledNote, TakesTheNearestSample) {
    for (const auto& [key, sample] :
         {std::pair{20, "36"}, {37, "38"}, {39, "38"}, {68, "69"}, {73, "72"}, {120, "108"}})
        EXPECT_EQ(SampledNote::of({.pitch = key}, {}).soundName, sample) << key;
    const auto low = SampledNote::of({.pitch = 24, .velocity = 127}, {});
    // Key 24 is an octave below the lowest sample, 36, which therefore plays at half its rate.
    EXPECT_DOUBLE_EQ(low.options.rate, 0.5);
    EXPECT_DOUBLE_EQ(low.options.volume, 0.75);
    EXPECT_EQ(SampledNote::of({.pitch = 35, .trackName = "drum"}, {}).soundName, "Drum_35");
}

} // namespace
} // namespace virelle::test
