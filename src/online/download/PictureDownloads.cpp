#include "online/download/PictureDownloads.h"

#include "engine/graphics/PictureLibrary.h"
#include "engine/net/Url.h"
#include "online/download/DownloadTask.h"

namespace virelle {

namespace {

bool isPicture(const Path& file) {
    return PictureLibrary::loadFile(file).has_value();
}

} // namespace

void PictureDownloads::fetch(const Source& source, const Owner& owner,
                             std::function<void(const Path&)> onKept) {
    const auto file = DownloadTask::targetOf(m_platform, source.folder, source.filename);
    if (file && isFile(*file))
        return onKept(*file);
    if (!file || !isWebUrl(source.url))
        return;
    auto& waiting = m_waiting[*file];
    waiting.emplace_back(owner, std::move(onKept));
    if (waiting.size() > 1)
        return;
    const auto tellAll = [this, file] {
        const auto entry = m_waiting.extract(*file);
        for (const auto& callback : entry.mapped())
            callback(*file);
    };
    const DownloadTask task(m_platform, {.url = source.url,
                                         .filename = source.filename,
                                         .downloadedDir = source.folder,
                                         .onComplete = tellAll,
                                         .onFailed = [this, file] { m_waiting.erase(*file); },
                                         .accepts = isPicture});
    task.start(*this);
}

} // namespace virelle
