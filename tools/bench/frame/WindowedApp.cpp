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
    runtime().enterFrame.connect(starting, [&](const FrameEvent&) {
        if (scenes().currentSceneName() == "LoadingScene" || scenes().isChanging())
            return;
        starting.reset();
        run.startUp = std::chrono::steady_clock::now() - m_born;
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

} // namespace virelle::bench
