/*
 * Gives tests a virtual X display and reads back its pixels. Starting it forks an Xvfb process
 * that picks a free display number and reports it through a pipe; the number then goes into the
 * environment before the connection is made. A dump copies the whole root window once, so later
 * drawing does not change it.
 */
#include "window/VirtualDisplay.h"

#include "engine/host/QtApplication.h"
#include "engine/io/Text.h"
#include "support/Shell.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <stdexcept>
#include <utility>

namespace virelle::test {

namespace {

constexpr std::size_t bytesPerPixel = 4;

std::string startServer() {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0)
        throw std::runtime_error("cannot make a pipe");
    const std::string answerTo = std::to_string(ends[1]);
    const std::string screen =
        formatNumber(displaySize.width) + "x" + formatNumber(displaySize.height) + "x24";
    if (fork() == 0) {
        // Has the kernel end the server when the process that started it dies, even by a crash.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execlp("Xvfb", "Xvfb", "-displayfd", answerTo.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-nocursor", "-noreset", nullptr);
        _exit(EXIT_FAILURE);
    }
    // The parent must give up its copy of the writing end. Otherwise, if the server failed to
    // start, read() would wait for ever instead of reporting the end of the pipe.
    close(ends[1]);
    std::string number;
    // Reads up to the line break, so "99" and a line break become ":99".
    for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';)
        number += digit;
    close(ends[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start");
    return ":" + number;
}

} // namespace

void useVirtualDisplay() {
    static bool isStarted = false;
    if (std::exchange(isStarted, true))
        return;
    // Both variables must be set before connecting, because Qt chooses its platform and display
    // when its application starts.
    setenv("DISPLAY", startServer().c_str(), true);
    setenv("QT_QPA_PLATFORM", "xcb", true);
    connectToDisplay();
}

DisplayDump::DisplayDump() {
    // The pixels are the end of the dump, row by row, each as blue, green, red and a spare byte.
    const std::string dump = runCommand("xwd -root -silent").output;
    const auto length = static_cast<std::size_t>(displaySize.width * displaySize.height);
    // The last 1280 * 720 * 4 = 3686400 bytes are kept, which drops the header whatever its
    // length.
    m_pixels = dump.substr(dump.size() - length * bytesPerPixel);
}

Color DisplayDump::colorAt(Point pixel) const {
    // Pixel (3, 2) starts at (2 * 1280 + 3) * 4 = 10252.
    const auto at = static_cast<std::size_t>(pixel.y * displaySize.width + pixel.x) * bytesPerPixel;
    const auto byte = [&](std::size_t offset) {
        return static_cast<unsigned char>(m_pixels.at(at + offset));
    };
    return Color::rgb(byte(2), byte(1), byte(0));
}

} // namespace virelle::test
