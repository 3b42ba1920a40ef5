#include "bench/frame/WindowedApp.h"

#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/audio/DeviceAudioOutput.h"
#include "engine/host/QtApplication.h"
#include "engine/scene/SceneAdapter.h"
#include "screens/Services.h"
#include "support/StartUp.h"

#include <pthread.h>

namespace virelle::bench {

namespace {

constexpr Milliseconds warmUp = 1s;

/// A silent source, by which to read the processor time of the audio thread.
class AudioThreadClock final : public AudioSource {
public:
    explicit AudioThreadClock(AudioOutput& output) : m_output(output) { m_output.attach(*this); }
    ~AudioThreadClock() override { m_output.detach(*this); }

    Milliseconds used() const {
        timespec time{};
        if (const auto thread = m_thread.load(); thread != pthread_t{}) {
            clockid_t clock{};
            pthread_getcpuclockid(thread, &clock);
            clock_gettime(clock, &time);
        }
        return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
    }

private:
    void mixInto(const AudioBlock&) noexcept override { m_thread = pthread_self(); }

    AudioOutput& m_output;
    std::atomic<pthread_t> m_thread{};
};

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
    const AudioThreadClock audio(*services().platform.audio);
    Scope starting;
    Scope playing;
    const auto measure = [&] {
        m_window.painted.connect(playing, [&](Milliseconds frame) { run.frames.add(frame); });
        timers().after(time, playing,
                       [&, usedBefore = processorTime(), audioBefore = audio.used()] {
                           run.percentOfCore = 100 * (processorTime() - usedBefore) / time;
                           run.audioPercentOfCore = 100 * (audio.used() - audioBefore) / time;
                           runtime().requestExit();
                       });
    };
    const auto age = [this] { return Milliseconds(std::chrono::steady_clock::now() - m_born); };
    Connection splash = m_window.painted.connect(playing, [&](Milliseconds) {
        splash.disconnect();
        run.untilSplash = age();
    });
    runtime().enterFrame.connect(starting, [&](const FrameEvent&) {
        if (scenes().currentSceneName() == "LoadingScene" || scenes().isChanging())
            return;
        starting.reset();
        m_window.painted.connect(starting, [&](Milliseconds) {
            starting.reset();
            run.untilFirstScene = age() - run.untilSplash;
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
