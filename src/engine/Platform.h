#pragma once

#include "engine/io/Folders.h"
#include "engine/net/Network.h"
#include "engine/system/Calendar.h"
#include "engine/system/Clipboard.h"
#include "engine/system/Deployment.h"
#include "engine/system/Log.h"
#include "engine/system/Random.h"
#include "engine/system/SystemInfo.h"
#include "engine/system/UrlOpener.h"

namespace virelle {

class AudioOutput;
class UdpSocket;

/// What a Platform is made from. The driver and the tests replace the date, chance, the
/// opening of addresses, the clipboard and the audio output; left out, they are the real ones.
struct PlatformOptions {
    Folders folders;
    SystemInfo system;
    Deployment deployment;
    Calendar::Source now;
    std::optional<std::uint64_t> seed;
    UrlOpener::Handler openUrl;
    bool debugMode = false;
    std::shared_ptr<AudioOutput> audio;
    std::shared_ptr<Clipboard> clipboard;
    /// The socket through which the debug log goes out in debug mode. Left out, it stays here.
    std::function<std::unique_ptr<UdpSocket>()> openDebugSocket;
};

/// Everything outside the app: its files, the network, the device, the date and chance.
struct Platform {
    /// Throws SetupError when the documents folder cannot be written.
    explicit Platform(PlatformOptions options);

    const Folders folders;
    const SystemInfo system;
    const Deployment deployment;
    Log log;
    Calendar calendar;
    Random random;
    UrlOpener urlOpener;
    Network network;
    const std::shared_ptr<AudioOutput> audio;
    const std::shared_ptr<Clipboard> clipboard;
    const std::function<std::unique_ptr<UdpSocket>()> openDebugSocket;
};

} // namespace virelle
