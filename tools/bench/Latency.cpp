#include "bench/frame/Benchmark.h"
#include "bench/frame/SoundServer.h"
#include "engine/audio/DeviceAudioOutput.h"
#include "plugins/synth/FluidSynthesizer.h"
#include "support/TemporaryFolder.h"
#include "support/TestPlatform.h"

#include <regex>
#include <stdexcept>
#include <thread>

namespace virelle::bench {

namespace {

/// The latency that the server states for its one stream: what waits in the stream's buffer, and
/// then in the sink's, before it is heard. In milliseconds; nothing before the stream is there.
std::optional<double> statedLatency(const SoundServer& server) {
    const std::string streams = server.control("list sink-inputs");
    static const std::regex buffer("Buffer Latency: ([0-9]+) usec");
    static const std::regex sink("Sink Latency: ([0-9]+) usec");
    std::smatch inBuffer;
    std::smatch inSink;
    if (!std::regex_search(streams, inBuffer, buffer) || !std::regex_search(streams, inSink, sink))
        return std::nullopt;
    return (std::stod(inBuffer[1]) + std::stod(inSink[1])) / 1000;
}

void measureLatency() {
    constexpr int voices = 64;
    constexpr int keysPerChannel = 16;
    constexpr auto playing = std::chrono::minutes(1);
    constexpr auto betweenLooks = std::chrono::seconds(2);

    const test::TemporaryFolder folder;
    const SoundServer server(folder.path());
    const test::TestPlatform platform;
    DeviceAudioOutput output;
    FluidSynthesizer synth(output);
    if (!synth.fluidInit(audioSampleRate) ||
        !synth.fluidSfLoad(platform.folders.resources / "default.sf2", true))
        throw std::runtime_error("the synthesizer does not start");
    for (int voice = 0; voice < voices; ++voice) {
        synth.fluidProgramChange(voice / keysPerChannel, 40);
        synth.fluidNoteOn(voice / keysPerChannel, 60 + voice % keysPerChannel, 100);
    }

    // The stream settles on its latency in its first moments, and the figure is the worst since.
    std::this_thread::sleep_for(betweenLooks);
    const int underrunsBefore = server.underruns();
    Samples latencies;
    for (auto end = std::chrono::steady_clock::now() + playing;
         std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(betweenLooks);
        if (const auto latency = statedLatency(server))
            latencies.add(*latency);
    }
    report({"what the app asks a sound server to hold", DeviceAudioOutput::soundServerFrames,
            "frames"});
    report({"the latency that a sound server states for the app's stream",
            latencies.percentile(100), "ms", 15});
    report({"underruns in a minute of 64 voices", double(server.underruns() - underrunsBefore), "",
            0});
}

const Benchmark latency("latency", measureLatency);

} // namespace

} // namespace virelle::bench
