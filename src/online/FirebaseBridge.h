#pragma once

#include "engine/base/Callback.h"
#include "music/Instrument.h"
#include "plugins/analytics/Analytics.h"
#include "plugins/cloud/SongUpload.h"

namespace virelle {

class CloudAnalytics;
class Core;
class Dialog;
class ParseClient;
class SongDownloads;
class User;
struct StorageSession;

/// The screens' one door to the cloud services: file storage, analytics, remote configuration.
class FirebaseBridge : Owner {
public:
    /// Gets nothing after a failure, which is the caller's to show.
    using OnAnswer = std::function<void(const std::optional<std::string>&)>;

    FirebaseBridge(Core& core, Dialog& dialog, ParseClient& client, const User& user,
                   CloudAnalytics& analytics);
    ~FirebaseBridge() override;

    /// These two download into the documents folder's "songs" under the activity indicator, and
    /// call back once the file is there. A failure ends in a dialog instead.
    void downloadSongBySongId(const std::string& songId, Instrument instrument, const Owner& owner,
                              Action onComplete);
    void getURLFromStoragePath(const std::string& storagePath, const std::string& localName,
                               const Owner& owner, Action onComplete);
    void showDownloadError();
    /// Says so, and offers to report it where the deployment names a support address.
    void showSongNotAvailable(const std::string& songId);

    /// Uploads under the activity indicator.
    void uploadSong(const SongUpload& song, const Owner& owner, OnAnswer onStoragePath);
    void uploadSharingPicture(const Path& file, const Owner& owner, OnAnswer onDownloadUrl);
    /// Stores a text as a file of that name for the developers, and says whether it could.
    void uploadFileToParse(const std::string& text, const std::string& fileName, const Owner& owner,
                           std::function<void(bool)> onComplete);
    /// The address of the high-quality SoundFont.
    void getLinkSoundfont(const Owner& owner, OnAnswer onUrl);

    void logEventAppOpen();
    void logEventTutorialBegin();
    void logEventTutorialComplete();
    /// An empty id sends nothing.
    void logEventSelectContent(const std::string& contentType, const std::string& itemId);
    void logEventPostScore(int score, int level, const std::string& songId);
    void logEvenLevelUp(int level);
    void setUserProperty(const std::string& name, const AnalyticsValue& value);

    /// Fetches the remote configuration into the settings, in the background.
    void getConfigDataFromRemoteConfig();

private:
    /// The signed-in player's, or an empty one, which storage refuses.
    StorageSession storageSession() const;
    void getPlayLastModeConfig();
    void getParseServerUrlConfig();
    void guarded(const char* operation, const Action& action);

    Core& m_core;
    Dialog& m_dialog;
    ParseClient& m_client;
    const User& m_user;
    CloudAnalytics& m_analytics;
    std::unique_ptr<SongDownloads> m_downloads;
};

} // namespace virelle
