/*
 * Serves pictures from the documents folder and downloads missing ones, with the callers for one
 * file queued in `m_waiting` under its path. The first caller starts the download, later ones just
 * join the queue, and the end of the download empties it with the same outcome for all.
 */
#include "online/download/PictureDownloads.h"

#include "engine/Platform.h"
#include "engine/graphics/PictureLibrary.h"
#include "engine/net/Url.h"
#include "online/download/DownloadTask.h"

namespace virelle {

namespace {

// What arrives must load as a picture before it is put in place, which is why `fetch` can take a
// file's presence as enough.
bool isPicture(const Path& file) {
    return PictureLibrary::loadFile(file).has_value();
}

} // namespace

void PictureDownloads::fetch(const Source& source, const Owner& owner,
                             std::function<void(const Path&)> onKept, Action onFailed) {
    const auto file = DownloadTask::targetOf(m_platform, source.folder, source.filename);
    if (file && isFile(*file))
        return onKept(*file);
    // The pictures go with what the backend tells: players and their countries. Without one, an
    // address that an earlier run kept must not reach out, since the app then stays offline.
    if (!file || !isWebUrl(source.url) || m_platform.deployment.backend.url.empty())
        return runIfSet(onFailed);
    auto& waiting = m_waiting[*file];
    waiting.push_back({{owner, std::move(onKept)}, {owner, std::move(onFailed)}});
    if (waiting.size() > 1)
        return;
    const auto tellAll = [this, file] {
        // Taking the entry out first lets a callback fetch the same file again without changing
        // the list that is being walked.
        const auto entry = m_waiting.extract(*file);
        for (const Waiting& caller : entry.mapped())
            caller.onKept(*file);
    };
    const auto tellFailure = [this, file] {
        const auto entry = m_waiting.extract(*file);
        for (const Waiting& caller : entry.mapped())
            caller.onFailed();
    };
    const DownloadTask task(m_platform, {.url = source.url,
                                         .filename = source.filename,
                                         .downloadedDir = source.folder,
                                         .onComplete = tellAll,
                                         .onFailed = tellFailure,
                                         .accepts = isPicture,
                                         .bounds = ReplyBounds::picture});
    // The download belongs to this object and not to the first caller, so the others are still
    // served when that one has gone.
    task.start(*this);
}

} // namespace virelle
