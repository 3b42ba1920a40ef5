#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Files and folders. Nothing here throws: a failure is an absent result or an error code.

namespace virelle {

using Path = std::filesystem::path;

/// A plain file or a folder, as found in a listing.
struct FolderEntry {
    std::string name;
    Path path;
    bool isFolder = false;
    std::uintmax_t size = 0;
};

/// Whether a name can be joined to a folder and stay directly inside it. Every name that comes
/// from outside (a song id, a user id, a typed title) passes this before it becomes a path.
bool isSafePathComponent(std::string_view name);

bool isFile(const Path& path);
bool isFolder(const Path& path);

/// Nothing also for a file longer than `sizeLimit`, which is not read at all.
std::optional<std::string> readFile(const Path& path, std::uintmax_t sizeLimit = UINTMAX_MAX);

/// Who may read and write a file that is written anew.
enum class FileAccess {
    /// The permissions of the file it replaces; a new file is its owner's alone.
    asReplaced,
    /// Its owner's alone, whatever the file that it replaces allowed: for secrets.
    ownerOnly,
};

/// Replaces a file so that, whenever the process or the power dies, it holds either all of the old
/// content or all of the new. The folder must exist. An error leaves the old file as it was.
[[nodiscard]] std::error_code writeFileAtomically(const Path& path, std::string_view content,
                                                  FileAccess access = FileAccess::asReplaced);

/// Whether there was a file and it is gone.
bool removeFile(const Path& path);

/// Makes a folder and its parents, and says whether it exists now.
bool createFolder(const Path& path);

/// What lies directly in a folder, sorted by name, without entries that cannot be examined.
std::vector<FolderEntry> listFolder(const Path& folder);

} // namespace virelle
