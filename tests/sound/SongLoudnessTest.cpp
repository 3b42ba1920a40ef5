#include "music/SongData.h"
#include "music/midi/MidiConversions.h"
#include "music/midi/MidiReader.h"
#include "plugins/synth/FluidSynthesizer.h"
#include "support/Listening.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace virelle::test {
namespace {

/// A synthesizer started at a quarter of the output's rate plays four times as fast, at a quarter
/// of the cost, and with the same peaks to within a decibel or so.
constexpr int speedUp = 4;

Milliseconds lengthOf(const Path& song) {
    const MidiFile file = toMilliseconds(readMidi(readFile(song).value()).value());
    double end = 0;
    for (const MidiTrack& track : file.tracks)
        end = std::max(end, track.back().time);
    return Milliseconds(end);
}

TEST(SongLoudness, EverySongIsPresentAndKeepsItsHeadroom) {
    TestPlatform platform;
    FluidSynthesizer synth(*platform.audio);
    ASSERT_TRUE(synth.fluidInit(audioSampleRate / speedUp));
    ASSERT_TRUE(synth.fluidSfLoad(platform.folders.resources / "default.sf2", true));

    SongData catalogue;
    for (const SongRecord& song : catalogue.songs()) {
        const Path path = platform.folders.resources / "songs" / song.file;
        const auto player = synth.fluidPlay(path);
        ASSERT_TRUE(player) << song.file;
        const double peak = listen(*platform.speaker, lengthOf(path) / speedUp).peak();
        EXPECT_GT(peak, -15) << song.file;
        EXPECT_LT(peak, -1) << song.file;
        synth.stopMusicPlayer(*player);
        platform.speaker->advance(Milliseconds(1s) / speedUp);
    }
}

} // namespace
} // namespace virelle::test
