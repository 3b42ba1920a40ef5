/*
 * Starts the desktop app: main() declares the options, and play() turns them into a platform, an
 * App and a window, then runs the window until it ends. Its result becomes the exit status, while
 * exceptions thrown on the way are reported by CommandLine::run().
 */
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/UserOptions.h"
#include "core/RemoteDebug.h"
#include "engine/audio/DeviceAudioOutput.h"
#include "engine/host/QtApplication.h"
#include "engine/host/Window.h"
#include "engine/net/UdpSocket.h"

using namespace virelle;

namespace {

int play(const UserOptions& user) {
    connectToDisplay();
    AppOptions options = user.resolve(Display::primary());
    // A copy, because options is moved into the App before the window needs the icon's path.
    const Folders folders = options.platform.folders;
    // Before the audio device is opened, which has much to say on some machines.
    folders.prepare();
    options.platform.audio = std::make_shared<DeviceAudioOutput>(
        user.audioBufferFrames.value_or(DeviceAudioOutput::defaultBufferFrames));

    options.platform.openDebugSocket = [] {
        return UdpSocket::open(UdpSocket::broadcastAddress, RemoteDebug::defaultPort);
    };

    App app(std::move(options));
    // Declared after the App, so the window, which feeds the runtime, is destroyed first.
    Window window({.title = "Violin Virelle",
                   .icon = folders.resources / "icon.png",
                   .isFullscreen = user.isFullscreen});
    app.start();
    return window.run();
}

} // namespace

int main(int argc, char** argv) {
    CommandLine line("virelle", "Violin Virelle: play and learn the violin.");
    UserOptions user;
    user.declareIn(line);
    line.addNote("./run also takes:\n"
                 "  --online                start a local backend for as long as the app runs; it\n"
                 "                          keeps its data in /var/lib/virelle-backend as root,\n"
                 "                          else in $XDG_DATA_HOME/virelle-backend\n"
                 "                          (~/.local/share/virelle-backend)");
    // user is captured by reference because parsing fills it just before play() is called.
    return line.run(argc, argv, [&] { return play(user); });
}
