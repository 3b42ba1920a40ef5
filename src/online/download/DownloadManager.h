#pragma once

#include "core/language/StringKey.h"
#include "engine/net/Network.h"

#include <set>

namespace virelle {

class Core;

struct DownloadEvent {
    enum class Phase { Began, Progress, Ended };

    Phase phase = Phase::Began;
    /// For `Network::cancel`.
    RequestId requestId{};
    /// The download has ended without a file; `message` tells the player why.
    bool isError = false;
    std::string message;
    std::int64_t bytesTransferred = 0;
    std::optional<std::int64_t> bytesEstimated;
};

/// Fetches a large file with progress, within the bounds of a SoundFont, and remembers which files
/// it has fetched whole. A download goes on when its listener has gone.
class DownloadManager : public Owner {
public:
    using Listener = std::function<void(const DownloadEvent&)>;

    explicit DownloadManager(Core& core);

    /// `folder` lies inside the documents folder; empty means that folder itself.
    void init(std::string folder, std::string url);
    /// The listener replaces the one before, and hears that the download began before this returns.
    void downloadFile(const std::string& name, const Owner& owner, Listener listener);

    void saveData();
    /// Whether an address with that last segment has been fetched whole.
    bool checkValidFile(const std::string& name) const;
    /// The last segment of the address, without its query, which may hold a token.
    static std::string getFileName(std::string_view url);

private:
    void finish(const HttpResponse& response, const std::string& url, const Path& target);
    void report(DownloadEvent event);
    void reportFailure(StringKey message);

    Core& m_core;
    std::string m_folder;
    std::string m_url;
    Callback<const DownloadEvent&> m_listener;
    RequestId m_request{};
    std::set<std::string> m_validFiles;
};

} // namespace virelle
