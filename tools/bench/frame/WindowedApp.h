#pragma once

#include "app/App.h"
#include "bench/frame/Benchmark.h"
#include "engine/host/Window.h"
#include "support/TemporaryFolder.h"

namespace virelle {
struct SettingValues;
}

namespace virelle::bench {

/// The app in a real window, on the real clock and audio output. One to a process.
///
///     WindowedApp app({.scene = "PlayFun"});
///     const auto run = app.play(5s, [&] { timers().every(20ms, app, moveTheBow); });
///     reportFrames("the fun mode", run);
class WindowedApp : public Owner {
public:
    struct Options {
        /// The scene that follows the splash. Empty: the one that the app chooses itself.
        std::string scene;
        ScreenInfo screen{.width = 1920, .height = 1080, .dpi = 480, .diagonalInches = 5};
        std::function<void(SettingValues&)> settings;
        /// Changes the date, the deployment...
        std::function<void(AppOptions&)> options;
    };

    struct Run {
        /// From building the app until the splash has been painted.
        Milliseconds untilSplash{0};
        /// From there until the first scene has been entered and painted.
        Milliseconds untilFirstScene{0};
        /// The milliseconds of each painted frame, its logic included.
        Samples frames;
        /// The processor time of all threads, as a share of one core.
        double percentOfCore = 0;
        /// The part of that which goes to the audio thread.
        double audioPercentOfCore = 0;
    };

    explicit WindowedApp(const Options& options);

    Services& services() const { return m_app.services(); }
    /// Starts up, calls `begin` in the first scene, lets a second pass and then measures that long.
    Run play(Milliseconds time, const Action& begin = {});

private:
    const std::chrono::steady_clock::time_point m_born = std::chrono::steady_clock::now();
    test::TemporaryFolder m_root;
    App m_app;
    Window m_window{{.title = "Violin Virelle benchmark"}};
};

/// Every screen in motion has the same targets.
void reportFrames(const std::string& what, const WindowedApp::Run& run);

} // namespace virelle::bench
