/*
 * Fetches a web address into a file of the documents folder and answers through one of two
 * callbacks. `targetOf` settles the place. A task with an `accepts` check first downloads beside
 * it, then lets `moveIfAccepted` put the arrival in place or drop it.
 */
#include "online/download/DownloadTask.h"

#include "engine/Platform.h"

namespace virelle {

namespace {

// After a successful rename nothing is left to remove, so a file that `removeFile` still finds
// means that the arrival was refused or could not be moved.
bool moveIfAccepted(const DownloadOptions& options, const Path& arrival, const Path& target) {
    std::error_code error;
    if (options.accepts(arrival))
        std::filesystem::rename(arrival, target, error);
    const bool wasLeftBehind = removeFile(arrival);
    return !error && !wasLeftBehind;
}

} // namespace

DownloadTask::DownloadTask(Platform& platform, DownloadOptions options)
    : m_platform(platform), m_options(std::move(options)) {}

std::optional<Path> DownloadTask::targetOf(const Platform& platform, const std::string& folder,
                                           const std::string& filename) {
    if (!isSafePathComponent(filename) || (!folder.empty() && !isSafePathComponent(folder)))
        return std::nullopt;
    return platform.folders.documents / folder / filename;
}

void DownloadTask::downloadFile(const Owner& owner) const {
    const auto target = targetOf(m_platform, m_options.downloadedDir, m_options.filename);
    if (!target) {
        runIfSet(m_options.onFailed);
        return;
    }
    // "tune.mid" arrives as "tune.mid.unchecked" in the same folder, so an earlier file stays
    // whole until the rename.
    const Path arrival = m_options.accepts ? Path(*target) += ".unchecked" : *target;
    // The options are copied, since the task may be gone before the reply comes.
    const auto onResponse = [options = m_options, arrival, target](const HttpResponse& response) {
        const bool isInPlace =
            response.isSuccess() && (!options.accepts || moveIfAccepted(options, arrival, *target));
        runIfSet(isInPlace ? options.onComplete : options.onFailed);
    };
    m_platform.network.download({.url = m_options.url, .bounds = m_options.bounds}, arrival, owner,
                                onResponse);
}

} // namespace virelle
