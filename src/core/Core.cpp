/*
 * Builds the app's basic services together in Parts and offers them through references in Core.
 * The members of Parts are built from top to bottom, each from those above it, and destroyed in
 * reverse, so moving one can break another. Platform and plugins are only referenced, so they must
 * outlive Core.
 */
#include "core/Core.h"

#include "core/Device.h"
#include "core/ErrorGuard.h"
#include "core/RemoteDebug.h"
#include "core/RuntimeState.h"
#include "core/SceneManager.h"
#include "core/files/FileCopier.h"
#include "core/files/FileHandler.h"
#include "core/language/Localizer.h"
#include "core/score/MaxScores.h"
#include "core/settings/ApplicationSettings.h"
#include "core/songs/CachedLists.h"
#include "core/songs/DailySong.h"
#include "core/songs/SongFiles.h"
#include "core/store/LocalStore.h"
#include "engine/Platform.h"
#include "engine/net/UdpSocket.h"
#include "music/SongData.h"
#include "music/SongLoader.h"
#include "plugins/Plugins.h"

namespace virelle {

namespace {

/// Only in debug mode, and only where the host lends a socket.
std::unique_ptr<RemoteDebug> remoteDebugOf(Platform& platform) {
    // No socket is opened unless both conditions hold. The opener may also return null, and then
    // Core simply runs without remote debugging.
    if (!platform.log.debugMode() || !platform.openDebugSocket)
        return nullptr;
    auto socket = platform.openDebugSocket();
    if (!socket)
        return nullptr;
    return std::make_unique<RemoteDebug>(platform.log, std::move(socket),
                                         platform.deployment.values());
}

} // namespace

struct Core::Parts {
    Parts(Platform& platform, Plugins& plugins) : platform(platform), plugins(plugins) {}

    Platform& platform;
    Plugins& plugins;

    /// First, so that it hears all that the others print.
    std::unique_ptr<RemoteDebug> remoteDebug = remoteDebugOf(platform);

    Device device{platform.system};
    ErrorGuard guard{plugins.crashReporter, platform.log};
    LocalStore store{platform};
    ApplicationSettings settings{store};
    RuntimeState state;
    Localizer localizer{platform, settings};
    SceneManager sceneManager{settings, state};
    // The song files, the daily song and the scores below are all given this one object, so it
    // must be declared before them.
    SongData songData;
    SongLoader songLoader{platform.folders.resources};
    SongFiles songFiles{platform.folders, store, settings, songData};
    DailySong dailySong{platform.calendar, settings, songData};
    CachedLists cachedLists{store};
    MaxScores maxScores{store, settings, songData, songLoader};
    FileHandler fileHandler{platform, localizer, guard};
    FileCopier fileCopier{platform, store};
};

// m_parts has to be initialised first, because the references after it are bound to its members.
// Parts sits on the heap behind a unique_ptr, so its address, and with it those references, stays
// fixed.
Core::Core(Platform& platform, Plugins& plugins)
    : m_parts(std::make_unique<Parts>(platform, plugins)), platform(platform), plugins(plugins),
      guard(m_parts->guard), store(m_parts->store), settings(m_parts->settings),
      state(m_parts->state), localizer(m_parts->localizer), sceneManager(m_parts->sceneManager),
      songData(m_parts->songData), songLoader(m_parts->songLoader), songFiles(m_parts->songFiles),
      dailySong(m_parts->dailySong), cachedLists(m_parts->cachedLists),
      maxScores(m_parts->maxScores), fileHandler(m_parts->fileHandler),
      fileCopier(m_parts->fileCopier) {}

// Defined here, where Parts is a complete type, because the unique_ptr needs that to delete it.
Core::~Core() = default;

std::string Core::getString(StringKey key) const {
    return localizer.getString(key);
}

} // namespace virelle
