#pragma once

#include "engine/base/Callback.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"

namespace virelle {

struct Platform;

struct DownloadOptions {
    std::string url;
    std::string filename;
    /// A folder inside the documents folder; empty for that folder itself.
    std::string downloadedDir;
    /// The file is in place, whole.
    Action onComplete;
    /// A network error, an error status or a name that is no plain file name. An earlier file of
    /// that name is left as it was.
    Action onFailed;
    /// Looks at what arrived before it takes the file's place, since some servers send their error
    /// page as a success. Refusing it is a failure like the others.
    std::function<bool(const Path& arrived)> accepts;
    ReplyBounds bounds = ReplyBounds::song;
};

/// Fetches one address into one file of the documents folder, and gives exactly one answer. The
/// transfer belongs to the owner, so the task itself need not be kept.
///
///     DownloadTask(platform, {.url = url, .filename = name, .downloadedDir = "songs",
///                             .onComplete = [this] { play(); }}).start(*this);
class DownloadTask {
public:
    DownloadTask(Platform& platform, DownloadOptions options);

    /// Where a file of that name lies; nothing when a name would lead somewhere else.
    static std::optional<Path> targetOf(const Platform& platform, const std::string& folder,
                                        const std::string& filename);

    void start(const Owner& owner) const { downloadFile(owner); }
    void downloadFile(const Owner& owner) const;

private:
    Platform& m_platform;
    DownloadOptions m_options;
};

} // namespace virelle
