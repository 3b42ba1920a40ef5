#pragma once

#include "engine/base/Callback.h"
#include "music/Instrument.h"
#include "online/firebase/DatabaseQuery.h"
#include "online/firebase/IdentityCommunity.h"
#include "online/firebase/IdentityContext.h"
#include "online/firebase/IdentitySignIn.h"
#include "online/firebase/IdentitySync.h"
#include "online/firebase/SharedSongCommunity.h"
#include "plugins/analytics/Analytics.h"
#include "plugins/cloud/SongUpload.h"

namespace virelle {

class Auth;
class CloudAnalytics;
class Core;
class Database;
class Dialog;
class FacebookV4Manager;
class ParseClient;
class SongDownloads;
class User;
struct StorageSession;

/// The screens' one door to the cloud services: file storage, analytics, remote configuration, and
/// the community's shared songs in the realtime database.
class FirebaseBridge : Owner {
public:
    /// Gets nothing after a failure, which is the caller's to show.
    using OnAnswer = std::function<void(const std::optional<std::string>&)>;

    using LikeAnswer = SharedSongCommunity::LikeAnswer;
    using PlayAnswer = SharedSongCommunity::PlayAnswer;
    using OnDone = SharedSongCommunity::OnDone;

    FirebaseBridge(Core& core, Dialog& dialog, ParseClient& client, User& user,
                   CloudAnalytics& analytics, FacebookV4Manager& facebook,
                   ChallengeState& challenge);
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

    /// The shared songs and their owners' profiles, with their caches.
    SharedSongCommunity& community() { return *m_community; }
    /// Each answers `true` after a failure.
    void getAllSharedSongData(const Owner& owner, OnDone onDone = {});
    void getFirebaseUserData(const std::string& firebaseId, const Owner& owner, OnDone onDone);

    /// Answers once, also when the read fails.
    void queryDatabase(const DatabaseQuery& query, const Owner& owner,
                       std::function<void(const DatabaseQuery::Answer&)> onAnswer);
    void likeSong(const std::string& songId, const Owner& owner,
                  std::function<void(const LikeAnswer&)> onAnswer);
    void addPlayCount(const std::string& songId, const Owner& owner,
                      std::function<void(const PlayAnswer&)> onAnswer);
    void removeUnusedAttributes(Json& profile);

    Database& database() { return *m_database; }

    /// The identity-era account: sign-ins over the identity service and the realtime database.
    void loginGoogle(const LoginCallbacks& callbacks = {});
    void loginFacebook(const LoginCallbacks& callbacks = {});
    void loginWithEmail(const EmailSignIn& signIn);
    void createUserWithEmailPassword(const EmailSignIn& signIn);
    void signInAnonymous(const Owner& owner, Action onSignedIn);
    /// A returning player's sign-in, by the record's provider; Google and Facebook show nothing.
    void quickLogin(const Owner& owner, Action onSignedIn);
    void signOut();
    void getAllUserInfo(const Owner& owner, Action onSynced);
    void updateExp(int amount, const Owner& owner, std::function<void(bool isError)> onDone);
    void updateScore(const IdentitySync::ScoreUpdate& update);
    /// Only the signed-in player's own ids merge anything.
    void mergeInfoFromParseById(const std::string& firebaseId, const std::string& facebookId);
    void setTimeGotChallengeReward(std::int64_t startTime, const std::string& songId);
    void updateScoreToDailyChallenge(int score, const std::string& songId);
    void showQueryError();
    void getChallengeSong(const Owner& owner, Action onDone);
    void getNowChallengeHighScore(const Owner& owner, Action onDone);
    void getLastChallengeHighScore(const Owner& owner, std::function<void(bool isError)> onDone);
    void getChallengeRecord(EpochMilliseconds startTime, const Owner& owner,
                            IdentityCommunity::OnRecords onRecords);
    void setLastTimePlaySong(const std::string& songId);
    void getTopHitSonglist();
    void checkUpdate(const Owner& owner,
                     std::function<void(const std::vector<VersionEntry>&)> onList);
    /// The identity client, loaded on first use.
    Auth& auth();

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
    std::unique_ptr<Database> m_database;
    std::unique_ptr<SharedSongCommunity> m_community;
    std::unique_ptr<Auth> m_auth;
    PendingSignIn m_pending;
    IdentityContext m_identity;
    std::unique_ptr<IdentitySync> m_sync;
    std::unique_ptr<IdentitySignIn> m_signIn;
    std::unique_ptr<IdentityCommunity> m_identityCommunity;
};

} // namespace virelle
