/*
 * Wraps std::filesystem and streams so that callers see failures as values. The queries drop the
 * error code and answer false, while reading and listing give nothing or less. Writing goes
 * through AtomicFile: the content is handed over first, and commit reports the outcome.
 */
#include "engine/io/Files.h"

#include "engine/io/AtomicFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace virelle {

namespace fs = std::filesystem;

bool isSafePathComponent(std::string_view name) {
    // The explicit length keeps the final NUL in the set; without it the view would end before
    // that character.
    constexpr std::string_view forbidden("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(forbidden) == std::string_view::npos;
}

bool isFile(const Path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool isFolder(const Path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

std::optional<std::string> readFile(const Path& path, std::uintmax_t sizeLimit) {
    std::error_code unknownSize;
    // On failure file_size returns the largest value, which the default limit lets through, so the
    // error code needs its own test.
    if (!isFile(path) || fs::file_size(path, unknownSize) > sizeLimit || unknownSize)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

std::error_code writeFileAtomically(const Path& path, std::string_view content, FileAccess access) {
    AtomicFile file(path, access);
    file.write(content);
    return file.commit();
}

bool removeFile(const Path& path) {
    std::error_code ignored;
    // The file test matters because fs::remove would also delete an empty folder.
    return isFile(path) && fs::remove(path, ignored);
}

bool createFolder(const Path& path) {
    std::error_code ignored;
    fs::create_directories(path, ignored);
    return isFolder(path);
}

std::vector<FolderEntry> listFolder(const Path& folder) {
    std::vector<FolderEntry> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        FolderEntry entry{.name = it->path().filename(), .path = it->path()};
        std::error_code unreadable;
        entry.isFolder = it->is_directory(unreadable);
        if (!entry.isFolder)
            entry.size = it->file_size(unreadable);
        // A link whose target is gone fails at file_size and is left out here.
        if (!unreadable)
            entries.push_back(std::move(entry));
    }
    std::ranges::sort(entries, {}, &FolderEntry::name);
    return entries;
}

} // namespace virelle
