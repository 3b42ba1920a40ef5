/*
 * Runs the synthesizer pads in a window of their own, with only an audio output, a synthesizer and
 * a runtime behind them. Each object in playPads() is declared after those it needs and so is
 * destroyed before them.
 */
#include "app/CommandLine.h"
#include "app/SynthTestPads.h"
#include "engine/Runtime.h"
#include "engine/audio/DeviceAudioOutput.h"
#include "engine/host/QtApplication.h"
#include "engine/host/Window.h"
#include "engine/io/Folders.h"
#include "plugins/synth/FluidSynthesizer.h"

#include <cstdio>

using namespace virelle;

namespace {

int playPads(const std::optional<Path>& storage) {
    connectToDisplay();
    const Folders folders = Folders::standard();
    DeviceAudioOutput output;
    FluidSynthesizer synth(output);
    Runtime runtime({.contentSize = SynthTestPads::contentSize, .resources = folders.resources});
    Window window({.title = "Violin Virelle: synthesizer test"});
    // Nothing uses this name again, but the object must live through run(), since the touch
    // handlers call back into it. It comes after the runtime, which supplies the content size.
    const SynthTestPads pads(synth, stage(), storage.value_or(folders.storage),
                             [](const std::string& line) { std::printf("%s\n", line.c_str()); });
    return window.run();
}

} // namespace

/// Sounds five notes from a SoundFont of the external storage, with nothing of the app around.
int main(int argc, char** argv) {
    CommandLine line("virelle-synth-test",
                     "Plays five notes of the SoundFont in Download/ of the music folder.");
    std::optional<Path> storage;
    line.add({"--storage", "DIR", "the external storage, with its Download folder",
              [&](auto& value) { storage = std::filesystem::absolute(value); }});
    return line.run(argc, argv, [&] { return playPads(storage); });
}
