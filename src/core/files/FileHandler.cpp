/*
 * Lists the files of one extension under a folder, keeping those that are large enough and not yet
 * listed. The storage, documents and SD card scans differ in where they start and then share one
 * path: collect walks the folders, and scan filters what it gathered. They look for what init last
 * set. The SD card scan may first pass through a prompt and a permission request, so it hands over
 * its list through a callback.
 */
#include "core/files/FileHandler.h"

#include "core/ErrorGuard.h"
#include "core/files/StoragePermission.h"
#include "core/language/Localizer.h"
#include "engine/Platform.h"
#include "engine/io/Text.h"

#include <set>

namespace virelle {

namespace {

constexpr char guardLabel[] = "FileHandler";
constexpr int depthLimit = 2;
constexpr double bytesPerMB = 1'000'000;

// Takes the part from the last dot on, dot included: "a.b.mid" gives ".mid", and a name without a
// dot gives an empty text.
std::string extensionOf(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot);
}

void collect(const Path& folder, const std::string& sought, int depth, FileHandler::Files& files) {
    for (const FolderEntry& entry : listFolder(folder)) {
        const std::string extension = extensionOf(entry.name);
        // The root has depth 0, so files in root/a/b are still found, but a folder inside b is not
        // entered. Such a folder falls through to the next test, which keeps it out of the list
        // even when it is named like a file.
        if (entry.isFolder && depth < depthLimit)
            collect(entry.path, sought, depth + 1, files);
        else if (!entry.isFolder && toLowerCase(extension) == sought)
            files.push_back({.name = entry.name,
                             .path = replaceAll(entry.path.native(), "//", "/"),
                             .extension = extension,
                             .size = static_cast<std::int64_t>(entry.size)});
    }
}

} // namespace

FileHandler::FileHandler(const Platform& platform, const Localizer& localizer, ErrorGuard& guard)
    : m_platform(platform), m_localizer(localizer), m_guard(guard) {}

void FileHandler::init(std::string extension, double minSizeMB) {
    m_filter = {std::move(extension), minSizeMB};
}

FileHandler::Files FileHandler::scanStorage(const std::optional<Path>& root) const {
    return scan(root.value_or(m_platform.folders.documents), m_filter);
}

FileHandler::Files FileHandler::scanDocuments(const Path& subFolder) const {
    return scanStorage(m_platform.folders.documents / subFolder);
}

void FileHandler::scanSDCard(const Owner& owner, OnScanned onScanned) {
    const auto mayRead = [this] { return !m_permission || m_permission->isGranted(); };
    // The filter is copied, because another scan may set its own while the player is being asked.
    const auto answer = [this, mayRead, filter = m_filter,
                         callback = Callback(owner, std::move(onScanned))] {
        // Asked again here because the request reports only that the player has answered, not
        // what. A refusal gives no list at all, which differs from the empty list of a scan that
        // found nothing.
        if (mayRead())
            callback(scan(m_platform.folders.storage, filter));
        else
            callback(std::nullopt);
    };
    m_guard.run(guardLabel, "scanSDCard", [&] {
        if (mayRead())
            answer();
        else
            askForPermission(Callback<>(*this, answer));
    });
}

std::optional<FoundFile> FileHandler::scanResource(const std::string& name) const {
    const Path path = m_platform.folders.resources / name;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    return FoundFile{.name = name,
                     .path = path,
                     .extension = m_filter.extension,
                     .size = static_cast<std::int64_t>(size),
                     .isResource = true};
}

FileHandler::Files FileHandler::scan(const Path& root, const Filter& filter) const {
    Files found;
    m_guard.run(guardLabel, "scanStorage", [&] { collect(root, filter.extension, 0, found); });
    Files kept;
    std::set<std::pair<std::string, std::int64_t>> seen;
    for (FoundFile& file : found) {
        // A minimum of 1.5 means 1,500,000 bytes, and a file of just that size is kept.
        const bool isLargeEnough = static_cast<double>(file.size) >= filter.minSizeMB * bytesPerMB;
        // The insertion fails for a pair already seen: of two "a.mid" with 4000 bytes the first
        // one walked stays, while one of 4001 bytes is kept as well.
        if (isLargeEnough && seen.emplace(file.name, file.size).second)
            kept.push_back(std::move(file));
    }
    return kept;
}

// Needs m_permission to be set. scanSDCard ensures it, since without a permission object it scans
// directly.
void FileHandler::askForPermission(Action onAnswer) {
    const Callback<> request(*this, [this, onAnswer] { m_permission->request(onAnswer); });
    if (m_permission->shouldShowRationale()) {
        request();
        return;
    }
    const StringKey explanation = m_filter.extension == ".mid" ? StringKey::MESSAGE_PERMISSION_MIDI
                                                               : StringKey::MESSAGE_PERMISSION;
    prompt.emit({.title = m_localizer.getString(StringKey::TITLE_NOTICE),
                 .message = m_localizer.getString(explanation),
                 .buttons = {m_localizer.getString(StringKey::OPTION_OK)},
                 .accept = request});
}

} // namespace virelle
