#include "online/FirebaseBridge.h"

#include "core/Core.h"
#include "core/ErrorGuard.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Session.h"
#include "online/download/SongDownloads.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CloudAnalytics.h"
#include "plugins/cloud/CloudStorage.h"
#include "plugins/cloud/RemoteConfig.h"
#include "ui/dialog/Dialog.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

std::optional<std::string> nonEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(text);
}

} // namespace

FirebaseBridge::FirebaseBridge(Core& core, Dialog& dialog, ParseClient& client, const User& user,
                               CloudAnalytics& analytics)
    : m_core(core), m_dialog(dialog), m_client(client), m_user(user), m_analytics(analytics),
      m_downloads(std::make_unique<SongDownloads>(core, dialog)) {}

FirebaseBridge::~FirebaseBridge() = default;

void FirebaseBridge::downloadSongBySongId(const std::string& songId, Instrument instrument,
                                          const Owner& owner, Action onComplete) {
    guarded(__func__, [&] {
        m_downloads->downloadSongBySongId(songId, instrument, {owner, onComplete});
    });
}

void FirebaseBridge::getURLFromStoragePath(const std::string& storagePath,
                                           const std::string& localName, const Owner& owner,
                                           Action onComplete) {
    guarded(__func__, [&] {
        m_downloads->getURLFromStoragePath(storagePath, localName, {owner, onComplete});
    });
}

void FirebaseBridge::showDownloadError() {
    guarded(__func__, [&] { m_downloads->showDownloadError(); });
}

void FirebaseBridge::showSongNotAvailable(const std::string& songId) {
    guarded(__func__, [&] { m_downloads->showSongNotAvailable(songId); });
}

void FirebaseBridge::uploadSong(const SongUpload& song, const Owner& owner,
                                OnAnswer onStoragePath) {
    guarded(__func__, [&] {
        m_dialog.showActivityIndicator("Uploading...");
        const Callback<const std::optional<std::string>&> answer(owner, onStoragePath);
        m_core.plugins.cloudStorage.uploadSong(song, storageSession(), *this,
                                               [this, answer](const auto& storagePath) {
                                                   m_dialog.hideActivityIndicator();
                                                   answer(storagePath);
                                               });
    });
}

void FirebaseBridge::uploadSharingPicture(const Path& file, const Owner& owner,
                                          OnAnswer onDownloadUrl) {
    guarded(__func__, [&] {
        m_core.plugins.cloudStorage.uploadSharingPicture(file, storageSession(), owner,
                                                         onDownloadUrl);
    });
}

StorageSession FirebaseBridge::storageSession() const {
    const auto uid = m_user.getUid();
    const auto token = m_client.session().token();
    if (!uid || !token)
        return {};
    return {.uid = *uid, .token = *token};
}

void FirebaseBridge::uploadFileToParse(const std::string& text, const std::string& fileName,
                                       const Owner& owner, std::function<void(bool)> onComplete) {
    guarded(__func__, [&] {
        const Path file = m_core.platform.folders.temporary / fileName;
        if (!isSafePathComponent(fileName) || writeFileAtomically(file, text))
            return onComplete(false);
        m_core.plugins.cloudStorage.uploadLogs(
            file, fileName, storageSession(), owner,
            [file, onComplete](const std::optional<std::string>& path) {
                removeFile(file);
                onComplete(path.has_value());
            });
    });
}

void FirebaseBridge::getLinkSoundfont(const Owner& owner, OnAnswer onUrl) {
    guarded(__func__, [&] {
        const Deployment& deployment = m_core.platform.deployment;
        if (deployment.database.url.empty())
            return onUrl(nonEmpty(deployment.links.soundFont));
        const std::string url = joinUrl(deployment.database.url, "DownloadLink/Soundfont.json");
        m_core.platform.network.request({.url = url}, owner, [onUrl](const HttpResponse& response) {
            const auto link = parseJson(response.isSuccess() ? response.body : "");
            onUrl(nonEmpty(JsonView(link).text().value_or("")));
        });
    });
}

void FirebaseBridge::logEventAppOpen() {
    guarded(__func__, [&] { m_analytics.logEventAppOpen(); });
}

void FirebaseBridge::logEventTutorialBegin() {
    guarded(__func__, [&] { m_analytics.logEventTutorialBegin(); });
}

void FirebaseBridge::logEventTutorialComplete() {
    guarded(__func__, [&] { m_analytics.logEventTutorialComplete(); });
}

void FirebaseBridge::logEventSelectContent(const std::string& contentType,
                                           const std::string& itemId) {
    guarded(__func__, [&] {
        if (!itemId.empty())
            m_analytics.logEventSelectContent(contentType, itemId);
    });
}

void FirebaseBridge::logEventPostScore(int score, int level, const std::string& songId) {
    guarded(__func__, [&] { m_analytics.logEventPostScore(score, level, songId); });
}

void FirebaseBridge::logEvenLevelUp(int level) {
    guarded(__func__, [&] {
        m_analytics.logEvenLevelUp(level);
        setUserProperty("level", static_cast<double>(level));
    });
}

void FirebaseBridge::setUserProperty(const std::string& name, const AnalyticsValue& value) {
    guarded(__func__, [&] { m_analytics.setUserProperty(name, value); });
}

void FirebaseBridge::getConfigDataFromRemoteConfig() {
    guarded(__func__, [&] {
        if (m_core.platform.system.isSimulator)
            return;
        m_core.plugins.remoteConfig.fetchConfigFromServer(*this, [this] {
            getPlayLastModeConfig();
            getParseServerUrlConfig();
        });
    });
}

void FirebaseBridge::getPlayLastModeConfig() {
    constexpr char key[] = "play_last_mode";
    m_core.settings.playLastMode = m_core.plugins.remoteConfig.getBoolean(key, key);
    m_core.settings.saveSettings();
}

void FirebaseBridge::getParseServerUrlConfig() {
    const auto url = m_core.plugins.remoteConfig.getText("parse_server_url");
    if (!url)
        return;
    const auto saveIfInUse = [this, url](bool isInUse) {
        if (!isInUse)
            return;
        m_core.settings.parseServerUrl = url;
        m_core.settings.saveSettings();
    };
    m_client.setupBaseUrlSafely(*url, {*this, saveIfInUse});
}

void FirebaseBridge::guarded(const char* operation, const Action& action) {
    m_core.guard.run("Firebase", operation, action);
}

} // namespace virelle
