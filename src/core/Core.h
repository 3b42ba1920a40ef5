#pragma once

#include "core/language/StringKey.h"

#include <memory>
#include <string>

namespace virelle {

class ApplicationSettings;
class CachedLists;
class DailySong;
class ErrorGuard;
class FileCopier;
class FileHandler;
class Localizer;
class LocalStore;
class MaxScores;
class Plugins;
class SceneManager;
class SongData;
class SongFiles;
class SongLoader;
struct Platform;
struct RuntimeState;

/// The app's shared state and the services that keep it. It measures the screen, so `device()` and
/// `dp` work while it lives. The settings and the scores stay empty until start-up loads them.
class Core {
    struct Parts;
    std::unique_ptr<Parts> m_parts;

public:
    Core(Platform& platform, Plugins& plugins);
    ~Core();

    /// The text of a key in the current language.
    std::string getString(StringKey key) const;

    Platform& platform;
    Plugins& plugins;

    ErrorGuard& guard;
    LocalStore& store;
    ApplicationSettings& settings;
    RuntimeState& state;
    Localizer& localizer;
    SceneManager& sceneManager;
    SongData& songData;
    SongLoader& songLoader;
    SongFiles& songFiles;
    DailySong& dailySong;
    CachedLists& cachedLists;
    MaxScores& maxScores;
    FileHandler& fileHandler;
    FileCopier& fileCopier;
};

} // namespace virelle
