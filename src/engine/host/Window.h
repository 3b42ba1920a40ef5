#pragma once

#include "engine/base/Signal.h"
#include "engine/base/Time.h"
#include "engine/graphics/Geometry.h"

#include <filesystem>
#include <string>

namespace virelle {

/// The display that windows open on.
struct Display {
    /// In device pixels.
    Size size;
    /// Device pixels to each of the desktop's units: 2 on a HiDPI screen.
    double pixelRatio = 1;

    static Display primary();
};

/// Hosts the runtime on the desktop, in real time: it feeds it the clock, the mouse, the fingers
/// and the keys, and shows its stage, letterboxed. `connectToDisplay` must come first.
class Window {
public:
    enum class Renderer {
        /// OpenGL on a graphics card, and without one the processor.
        Fastest,
        /// An emulated OpenGL too, which lets a machine without a card test that way of painting.
        AnyOpenGl,
    };

    struct Options {
        std::string title;
        std::filesystem::path icon;
        bool isFullscreen = false;
        Renderer renderer = Renderer::Fastest;
    };

    explicit Window(const Options& options);
    ~Window();

    /// A frame has been painted, with the time that this took. An unchanged one is not painted.
    Signal<Milliseconds> painted;

    /// False where the processor paints.
    bool usesOpenGl() const;
    /// Runs until the app asks to end, the window is closed or the process is told to stop, and
    /// answers the exit status.
    int run();

private:
    class Native;

    void showFirstFrame();
    void showFrame();
    void waitForEvents(Milliseconds atMost);

    std::unique_ptr<Native> m_native;
    Milliseconds m_lastPaintTime{0};
};

} // namespace virelle
