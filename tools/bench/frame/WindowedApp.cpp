#include "bench/frame/WindowedApp.h"

#include "engine/Runtime.h"
#include "engine/audio/DeviceAudioOutput.h"
#include "engine/host/QtApplication.h"
#include "engine/scene/SceneAdapter.h"
#include "support/StartUp.h"

namespace virelle::bench {

namespace {

constexpr Milliseconds warmUp = 1s;

AppOptions connectedOptions(const Path& root, const WindowedApp::Options& given) {
    connectToDisplay();
    AppOptions options = test::optionsIn(root, given.screen);
    options.platform.audio = std::make_shared<DeviceAudioOutput>();
    if (given.options)
        given.options(options);
    return options;
}

} // namespace

WindowedApp::WindowedApp(const Options& options) : m_app(connectedOptions(m_root.path(), options)) {
    test::endStartUpIn(services(), options.scene);
    test::presetSettings(services(), options.settings);
}

WindowedApp::Run WindowedApp::play(Milliseconds time, const Action& begin) {
    Run run;
    Scope starting;
    Scope playing;
    const auto measure = [&] {
        m_window.painted.connect(playing, [&](Milliseconds frame) { run.frames.add(frame); });
        timers().after(time, playing, [&, usedBefore = processorTime()] {
            run.percentOfCore = 100 * (processorTime() - usedBefore) / time;
            runtime().requestExit();
        });
    };
    const auto startedAt = std::chrono::steady_clock::now();
    run.untilSplash = startedAt - m_born;
    runtime().enterFrame.connect(starting, [&](const FrameEvent&) {
        if (scenes().currentSceneName() == "LoadingScene" || scenes().isChanging())
            return;
        starting.reset();
        m_window.painted.connect(starting, [&](Milliseconds) {
            starting.reset();
            run.untilFirstScene = std::chrono::steady_clock::now() - startedAt;
        });
        timers().after(warmUp, playing, measure);
        runIfSet(begin);
    });
    runtime().uncaughtError.connect(
        playing, [](const std::string&) { runtime().requestExit(EXIT_FAILURE); });
    m_app.start();
    if (m_window.run() != EXIT_SUCCESS)
        throw std::runtime_error("the app failed while it was measured");
    return run;
}

void reportFrames(const std::string& what, const WindowedApp::Run& run) {
    report({"a frame of " + what + " at 1920x1080, median", run.frames.median(), "ms", 8});
    report({"the same, 99th percentile", run.frames.percentile(99), "ms", 16});
    report({"share of a core meanwhile", run.percentOfCore, "%"});
}

} // namespace virelle::bench
