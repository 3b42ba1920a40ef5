/*
 * Assembles the services around the app from the options, with the device's audio and the desktop
 * clipboard where none is given.
 */
#include "engine/Platform.h"

#include "engine/audio/DeviceAudioOutput.h"

namespace virelle {

Platform::Platform(PlatformOptions options)
    : folders(std::move(options.folders)), system(std::move(options.system)),
      deployment(std::move(options.deployment)), log(options.debugMode),
      calendar(std::move(options.now)), random(options.seed),
      urlOpener(std::move(options.openUrl), log),
      audio(options.audio ? options.audio : std::make_shared<DeviceAudioOutput>()),
      clipboard(options.clipboard ? options.clipboard : desktopClipboard()),
      openDebugSocket(std::move(options.openDebugSocket)) {
    // Comes after every member is built; if it throws, they are destroyed again and no Platform
    // exists.
    folders.prepare();
}

} // namespace virelle
