#include "bench/frame/Benchmark.h"
#include "engine/audio/DeviceAudioOutput.h"
#include "music/SongLoader.h"
#include "plugins/synth/FluidSynthesizer.h"
#include "support/MidiSketch.h"
#include "support/TestPlatform.h"

#include <malloc.h>

#include <stdexcept>

namespace virelle::bench {

namespace {

void measureSynthesizer() {
    constexpr int voices = 64;
    constexpr int keysPerChannel = 16;
    constexpr Milliseconds stretch = 500ms;

    test::TestPlatform platform;
    FluidSynthesizer synth(*platform.audio);
    if (!synth.fluidInit(audioSampleRate) ||
        !synth.fluidSfLoad(platform.folders.resources / "default.sf2", true))
        throw std::runtime_error("the synthesizer does not start");
    // Violins hold their notes, so that no voice drops out of the measurement.
    for (int voice = 0; voice < voices; ++voice) {
        synth.fluidProgramChange(voice / keysPerChannel, 40);
        synth.fluidNoteOn(voice / keysPerChannel, 60 + voice % keysPerChannel, 100);
    }
    const Samples times = timeRepeated(10, [&] { platform.speaker->advance(stretch); });

    report({"the default audio buffer", DeviceAudioOutput::defaultBufferFrames, "frames", 384});
    report({"rendering 64 voices, share of real time", 100 * times.median() / stretch.count(), "%",
            25});
}

/// A melody and three accompanying tracks, with that many notes in all.
SongRecord writeSong(const Path& path, int noteCount) {
    std::vector<test::TrackSketch> tracks{
        {"melody", 40, 0}, {"harmony", 0, 1}, {"pad", 48, 2}, {"bass", 32, 3}};
    for (test::TrackSketch& track : tracks) {
        for (int step = 0; step < noteCount / std::ssize(tracks); ++step)
            track.notes.push_back({120.0 * step, 72 - 12 * track.channel + step % 7});
    }
    return {.localPath = test::putFile(path, test::midiOf(tracks))};
}

/// The processor time of one load into fresh memory. Otherwise the allocator would keep a small
/// song's pages from one round to the next and give a large one's back, and the two not compare.
Milliseconds timeToLoad(const SongRecord& song) {
    malloc_trim(0);
    const Milliseconds start = processorTime();
    const LoadedSong loaded = SongLoader({}).loadSongFromMIDI(song).song.value();
    return processorTime() - start;
}

void measureLoader() {
    const test::TemporaryFolder folder;
    const SongRecord song = writeSong(folder / "song.mid", 20'000);
    const SongRecord longSong = writeSong(folder / "long.mid", 200'000);
    Samples times;
    Samples ratios;
    for (int round = 0; round < 21; ++round) {
        const Milliseconds time = timeToLoad(song);
        times.add(time);
        ratios.add(timeToLoad(longSong) / time);
    }
    const auto load = [&] { SongLoader({}).loadSongFromMIDI(song); };
    report({"loading a song of 20,000 notes", timeRepeated(21, load).median(), "ms", 20});
    report({"the same into fresh memory", times.median(), "ms"});
    report({"ten times the notes into fresh memory, times as long", ratios.median(), "", 12});
}

const Benchmark synthesizer("synthesizer", measureSynthesizer);
const Benchmark loader("loader", measureLoader);

} // namespace

} // namespace virelle::bench
