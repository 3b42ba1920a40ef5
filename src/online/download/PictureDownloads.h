#pragma once

#include "engine/base/Callback.h"
#include "engine/io/Files.h"

#include <map>

namespace virelle {

struct Platform;

/// Keeps pictures from the web in the documents folder. A kept one is never fetched again, and all
/// who ask for a missing one share one download. With no backend, only kept ones are shown.
class PictureDownloads : Owner {
public:
    struct Source {
        /// Inside the documents folder; empty for that folder itself.
        std::string folder;
        std::string filename;
        std::string url;
    };

    explicit PictureDownloads(Platform& platform) : m_platform(platform) {}

    /// Calls back once the file is there, at once if it is already. After a failure only the
    /// caller who asks for it hears anything.
    void fetch(const Source& source, const Owner& owner, std::function<void(const Path&)> onKept,
               Action onFailed = {});

private:
    struct Waiting {
        Callback<const Path&> onKept;
        Callback<> onFailed;
    };

    Platform& m_platform;
    std::map<Path, std::vector<Waiting>> m_waiting;
};

} // namespace virelle
