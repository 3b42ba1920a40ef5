/*
 * Plays a synthetic tone through the mixer channels and checks what comes out: pitch, loudness,
 * length and recording. With the offline output, time passes as the test advances it or listens,
 * so moments can be chosen exactly; the device output runs by itself and has to be waited for.
 */
#include "engine/audio/AudioChannels.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/DeviceAudioOutput.h"
#include "engine/audio/OfflineAudioOutput.h"
#include "support/Listening.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>

namespace virelle::test {
namespace {

/// A second of 440 Hz at half of full scale, on the left only.
std::shared_ptr<const AudioClip> tone(int sampleRate = audioSampleRate) {
    auto clip = std::make_shared<AudioClip>(AudioClip{.sampleRate = sampleRate});
    for (int frame = 0; frame < sampleRate; ++frame)
        clip->left.push_back(0.5F * std::sin(2 * std::numbers::pi * 440 * frame / sampleRate));
    clip->right.resize(clip->left.size());
    return clip;
}

TEST(AudioChannels, PlayAClipOfAnySampleRateAtItsRateAndVolume) {
    OfflineAudioOutput output;
    AudioChannels channels(output);
    channels.setVolume(3, 0.5);
    // Rate 2 turns 440 Hz into 880 and one second into 500 ms, so channel 3 is busy at 490 ms and
    // free at 510.
    channels.play(3, tone(22050), {.rate = 2});
    const HeardSound sound = listen(output, 490ms);
    EXPECT_NEAR(sound.centsFrom(880), 0, 2);
    // The clip's 0.5 times the volume's 0.5 is 0.25, or about -12 dB.
    EXPECT_NEAR(sound.peak(), -12, 0.1);
    EXPECT_EQ(channels.findFreeChannel(3), 4);
    output.advance(20ms);
    EXPECT_EQ(channels.findFreeChannel(3), 3);
}

TEST(AudioChannels, LoopUntilFadedOut) {
    OfflineAudioOutput output;
    AudioChannels channels(output);
    channels.play(0, tone(), {.loops = true});
    output.advance(2500ms);
    channels.fadeOut(0, 1s);
    output.advance(500ms);
    // Halfway through the fade the gain is a half, and 0.5 * 0.5 again gives about -12 dB.
    EXPECT_NEAR(listen(output, 10ms).peak(), -12, 0.2);
    output.advance(500ms);
    EXPECT_FALSE(channels.isPlaying(0));
}

TEST(OfflineAudioOutput, RecordsExactlyTheTimeThatPasses) {
    const TemporaryFolder folder;
    OfflineAudioOutput output;
    AudioChannels channels(output);
    channels.play(0, tone(), {.loops = true});
    output.advance(100ms);
    EXPECT_FALSE(output.startRecording(folder / "missing/a.wav"));
    ASSERT_TRUE(output.startRecording(folder / "a.wav"));
    // Many tiny steps, because a rounding error in each would add up to more than the one frame
    // allowed below.
    for (int step = 0; step < 1000; ++step)
        output.advance(1ms);
    output.stopRecording();
    output.advance(100ms);

    const auto recording = AudioClip::load(folder / "a.wav");
    ASSERT_TRUE(recording);
    EXPECT_NEAR(recording->left.size(), audioSampleRate, 1);
    EXPECT_NEAR(HeardSound{recording->left}.centsFrom(440), 0, 1);
    EXPECT_LT(HeardSound{recording->right}.peak(), -90);
}

TEST(DeviceAudioOutput, PlaysOnByItselfWithOrWithoutADevice) {
    DeviceAudioOutput output;
    AudioChannels channels(output);
    channels.setVolume(0, 0);
    channels.play(0, tone(), {.duration = 50ms});
    // Waits up to 20 s, but ends as soon as the channel has stopped.
    for (int wait = 0; wait < 2000 && channels.isPlaying(0); ++wait)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(channels.isPlaying(0));
}

} // namespace
} // namespace virelle::test
