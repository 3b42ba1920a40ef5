#pragma once

#include "core/files/FoundFile.h"
#include "core/files/Prompt.h"
#include "engine/base/Signal.h"
#include "engine/io/Files.h"

namespace virelle {

class ErrorGuard;
class Localizer;
class StoragePermission;
struct Platform;

/// Finds the MIDI files or the SoundFonts on the device, down to two folders below where it starts.
/// Of files with the same name and size only the first is listed.
///
///     fileHandler.init(".mid");
///     const auto recordings = fileHandler.scanDocuments("records");
class FileHandler : private Owner {
public:
    using Files = std::vector<FoundFile>;
    /// Gets nothing when the permission was refused.
    using OnScanned = std::function<void(const std::optional<Files>&)>;

    FileHandler(const Platform& platform, const Localizer& localizer, ErrorGuard& guard);

    /// Explains why the permission is about to be asked for.
    Signal<const Prompt&> prompt;

    /// For the systems that have such a permission; without one, storage may simply be read.
    void setStoragePermission(StoragePermission* permission) { m_permission = permission; }

    /// Sets what the following scans look for. The extension is in lower case, with its dot.
    void init(std::string extension, double minSizeMB = 0);

    /// Scans the documents folder when no root is given.
    Files scanStorage(const std::optional<Path>& root = {}) const;
    Files scanDocuments(const Path& subFolder = {}) const;
    /// Scans the external storage. The callback runs at once, unless the player must be asked.
    void scanSDCard(const Owner& owner, OnScanned onScanned);
    std::optional<FoundFile> scanResource(const std::string& name) const;

private:
    struct Filter {
        std::string extension = ".sf2";
        double minSizeMB = 0;
    };

    Files scan(const Path& root, const Filter& filter) const;
    void askForPermission(Action onAnswer);

    const Platform& m_platform;
    const Localizer& m_localizer;
    ErrorGuard& m_guard;
    StoragePermission* m_permission = nullptr;
    Filter m_filter;
};

} // namespace virelle
