#include "online/download/DownloadTask.h"

#include "engine/Platform.h"

namespace virelle {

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
    m_platform.network.download({.url = m_options.url}, *target, owner,
                                [options = m_options](const HttpResponse& response) {
                                    runIfSet(response.isSuccess() ? options.onComplete
                                                                  : options.onFailed);
                                });
}

} // namespace virelle
