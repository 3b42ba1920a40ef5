/*
 * Downloads a file from a configured address into a configured folder, tells one listener about it
 * in events, and keeps a saved set of the names fetched whole. `init` must come first, since it
 * sets address and folder and loads the set. `downloadFile` then starts the transfer, whose reply
 * ends in `finish`, and the events pass through `report`, which stamps them with the current
 * request.
 */
#include "online/download/DownloadManager.h"

#include "core/Core.h"
#include "core/store/LocalStore.h"
#include "engine/Platform.h"
#include "online/download/DownloadTask.h"

#include <nlohmann/json.hpp>

namespace virelle {
namespace {

using Phase = DownloadEvent::Phase;

constexpr char validFilesName[] = "downloadedData.rem";

} // namespace

DownloadManager::DownloadManager(Core& core) : m_core(core) {}

void DownloadManager::init(std::string folder, std::string url) {
    m_folder = std::move(folder);
    m_url = std::move(url);
    m_validFiles.clear();
    const StoredData stored = m_core.store.loadData(validFilesName);
    for (const auto& [name, entry] : stored.trusted().members()) {
        if (entry["isValid"].flag().value_or(false))
            m_validFiles.insert(name);
    }
}

void DownloadManager::downloadFile(const std::string& name, const Owner& owner, Listener listener) {
    // Set before the name is checked, because a refused name is reported to the new listener too.
    m_listener = {owner, std::move(listener)};
    const auto target = DownloadTask::targetOf(m_core.platform, m_folder, name);
    if (!target) {
        reportFailure(StringKey::MESSAGE_DOWNLOAD_ERROR);
        return;
    }
    // The address is copied, since another `init` may change `m_url` while the transfer runs.
    const auto onResponse = [this, url = m_url, target](const HttpResponse& response) {
        finish(response, url, *target);
    };
    const auto onProgress = [this](const TransferProgress& progress) {
        report({.phase = Phase::Progress,
                .bytesTransferred = progress.bytesTransferred,
                .bytesEstimated = progress.bytesEstimated});
    };
    m_request = m_core.platform.network.download({.url = m_url, .bounds = ReplyBounds::soundFont},
                                                 *target, *this, onResponse, onProgress);
    report({.phase = Phase::Began});
}

void DownloadManager::saveData() {
    Json files = Json::object();
    for (const std::string& name : m_validFiles)
        files[name]["isValid"] = true;
    m_core.store.saveData(files, validFilesName);
}

bool DownloadManager::checkValidFile(const std::string& name) const {
    return m_validFiles.contains(name);
}

// "a/bank.sf2?key=1" is cut to "a/bank.sf2" and then to "bank.sf2". Without a slash `rfind` gives
// npos, and adding 1 wraps to 0, so the whole path stays.
std::string DownloadManager::getFileName(std::string_view url) {
    const std::string_view path = url.substr(0, url.find('?'));
    return std::string(path.substr(path.rfind('/') + 1));
}

void DownloadManager::finish(const HttpResponse& response, const std::string& url,
                             const Path& target) {
    if (response.isTooLong)
        return reportFailure(StringKey::MESSAGE_FILE_TOO_LARGE);
    if (!response.isSuccess()) {
        reportFailure(response.isError ? StringKey::MESSAGE_NETWORK_ERROR
                                       : StringKey::MESSAGE_DOWNLOAD_ERROR);
        return;
    }
    // The record goes by the last segment of the address, not by the local file name. It is made
    // before the Ended event, so a listener that asks `checkValidFile` then already finds it.
    m_validFiles.insert(getFileName(url));
    saveData();
    std::error_code error;
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(target, error));
    // On an error `file_size` returns the largest unsigned value, which the cast would turn into
    // -1, so 0 is reported instead.
    report({.phase = Phase::Ended, .bytesTransferred = error ? 0 : size});
}

void DownloadManager::report(DownloadEvent event) {
    event.requestId = m_request;
    // A copy, because the listener may start another download and so replace itself.
    const auto listener = m_listener;
    listener(event);
}

void DownloadManager::reportFailure(StringKey message) {
    report({.phase = Phase::Ended, .isError = true, .message = m_core.getString(message)});
}

} // namespace virelle
