/*
 * Passes the screens' calls on to the parts behind them: downloads, the storage, analytics and
 * configuration plugins, the shared songs, and the identity-era account. A typical method runs its
 * work through guarded, which gives ErrorGuard the method's name, and hands on the caller's owner
 * with its callback for an answer that may come later. The parts share one Database, and the
 * identity parts one IdentityContext, both built in the constructor, while Auth waits until
 * something asks for it.
 */
#include "online/FirebaseBridge.h"

#include "core/Core.h"
#include "core/ErrorGuard.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Platform.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Session.h"
#include "online/download/SongDownloads.h"
#include "online/firebase/Auth.h"
#include "online/firebase/Database.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CloudAnalytics.h"
#include "plugins/cloud/CloudSignIn.h"
#include "plugins/cloud/CloudStorage.h"
#include "plugins/cloud/RemoteConfig.h"
#include "ui/dialog/Dialog.h"

#include <nlohmann/json.hpp>

namespace virelle {

namespace {

// Makes an empty text count as no answer, so that OnAnswer callers have a single case of failure
// to check.
std::optional<std::string> nonEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(text);
}

} // namespace

// Members are built in the order of the header, and that order matters: m_community and m_identity
// take *m_database, m_identity takes m_pending, and the last three parts take m_identity. Sign-in
// gets a function instead of an Auth, so that building the bridge does not build the identity
// client.
FirebaseBridge::FirebaseBridge(Core& core, Dialog& dialog, ParseClient& client, User& user,
                               CloudAnalytics& analytics, FacebookV4Manager& facebook,
                               ChallengeState& challenge)
    : m_core(core), m_dialog(dialog), m_client(client), m_user(user), m_analytics(analytics),
      m_downloads(std::make_unique<SongDownloads>(core, dialog)),
      m_database(std::make_unique<Database>(
          core.platform.network, core.platform.deployment.database, core.plugins.identitySession)),
      m_community(std::make_unique<SharedSongCommunity>(core.cachedLists, user, *m_database)),
      m_identity{.core = core,
                 .dialog = dialog,
                 .user = user,
                 .database = *m_database,
                 .credentials = core.plugins.credentials,
                 .client = client,
                 .analytics = analytics,
                 .pending = m_pending,
                 .challenge = challenge},
      m_sync(std::make_unique<IdentitySync>(m_identity)),
      m_signIn(std::make_unique<IdentitySignIn>(
          m_identity, [this]() -> Auth& { return auth(); }, core.plugins.cloudSignIn, facebook,
          *m_sync)),
      m_identityCommunity(std::make_unique<IdentityCommunity>(m_identity)) {}

// Stands here because the header merely declares SongDownloads, Database and Auth, and unique_ptr
// needs the whole types to delete them.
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
        // The caller's owner goes with its own answer, while the plugin's reply is tied to the
        // bridge: hiding the indicator is the bridge's duty, whatever becomes of the screen that
        // asked.
        const Callback<const std::optional<std::string>&> answer(owner, onStoragePath);
        m_core.plugins.cloudStorage.uploadSong(song, storageSession(), *this,
                                               [this, answer](const auto& storagePath) {
                                                   // Hidden first, so that whatever the answer puts up
                                                   // next is not taken down again.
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

// Needs both the uid from the player's record and the token from the client's session; one without
// the other gives the empty session. It is read anew for each upload, so a sign-in between two
// uploads counts for the second.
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
        // The name is checked first, and || then skips the write, so a name that fails the check
        // is turned down before anything is written. writeFileAtomically gives a value that is
        // true on failure.
        if (!isSafePathComponent(fileName) || writeFileAtomically(file, text))
            return onComplete(false);
        m_core.plugins.cloudStorage.uploadLogs(
            file, fileName, storageSession(), owner,
            [file, onComplete](const std::optional<std::string>& path) {
                // The temporary copy has served its purpose whether or not the upload worked. The
                // lambda holds the path by value, as the locals above may be gone when the reply
                // comes.
                removeFile(file);
                onComplete(path.has_value());
            });
    });
}

void FirebaseBridge::getLinkSoundfont(const Owner& owner, OnAnswer onUrl) {
    guarded(__func__, [&] {
        const Deployment& deployment = m_core.platform.deployment;
        // Without a database the deployment's own link is the answer, given before this method
        // returns; with one, the link is read from DownloadLink/Soundfont.
        if (deployment.database.url.empty())
            return onUrl(nonEmpty(deployment.links.soundFont));
        const auto path = DatabasePath::of({"DownloadLink", "Soundfont"});
        m_database->getData(*path, owner, [onUrl](const RestReply& reply) {
            const auto link = Database::valueOf(reply);
            // A missing value, one that is not text and an empty text all end as nothing.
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

// Sends the event and also records the level on the user: level 7 gives one event and the property
// level with the value 7.0. If the event throws, the property is not set.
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
        // On a simulator the settings keep the values they have.
        if (m_core.platform.system.isSimulator)
            return;
        // The two readers take their values from the plugin, so they wait for the fetch. The
        // bridge is the owner here, as no screen is waiting for an answer.
        m_core.plugins.remoteConfig.fetchConfigFromServer(*this, [this] {
            getPlayLastModeConfig();
            getParseServerUrlConfig();
        });
    });
}

void FirebaseBridge::getPlayLastModeConfig() {
    constexpr char key[] = "play_last_mode";
    const auto value = m_core.plugins.remoteConfig.getBoolean(key, key);
    // Offline the fetch fails at every start, and the file then stays as it was.
    if (std::exchange(m_core.settings.playLastMode, value) != value)
        m_core.settings.saveSettings();
}

void FirebaseBridge::getParseServerUrlConfig() {
    const auto url = m_core.plugins.remoteConfig.getText("parse_server_url");
    if (!url)
        return;
    // Runs once the client has said whether it took the address over. Saving sooner could leave
    // the next start with an address the client had turned down. The address is held by value,
    // since the answer may come after this method has returned.
    const auto saveIfInUse = [this, url](bool isInUse) {
        if (!isInUse)
            return;
        m_core.settings.parseServerUrl = url;
        m_core.settings.saveSettings();
    };
    m_client.setupBaseUrlSafely(*url, {*this, saveIfInUse});
}

void FirebaseBridge::getAllSharedSongData(const Owner& owner, OnDone onDone) {
    guarded(__func__, [&] { m_community->getAllSharedSongData(owner, onDone); });
}

void FirebaseBridge::queryDatabase(const DatabaseQuery& query, const Owner& owner,
                                   std::function<void(const DatabaseQuery::Answer&)> onAnswer) {
    // Made before the path is checked, so that a bad node name is answered through the same owner
    // as a reply from the database.
    const Callback<const DatabaseQuery::Answer&> answer(owner, std::move(onAnswer));
    const auto path = DatabasePath::of({query.node});
    if (!path)
        return answer(DatabaseQuery::Answer{.isError = true});
    // The REST interface takes these values as JSON, so a child name needs its quotes: likes is
    // sent as "likes", while a startAt of 10 goes out as 10.
    const NameValuePairs filter = {{"orderBy", Json(query.orderByChild).dump()},
                                   {"startAt", query.startAt.dump()},
                                   {"limitToFirst", std::to_string(query.limitToFirst)}};
    m_database->getFilterData(*path, filter, *this, [answer](const RestReply& reply) {
        const auto value = Database::valueOf(reply);
        // A failed read is an error, and so is a value such as a list or a number. A node with
        // nothing in it is a success with an empty object, so callers can loop over the result
        // without a further check.
        if (reply.isError || (value && !value->is_object()))
            return answer(DatabaseQuery::Answer{.isError = true});
        answer(DatabaseQuery::Answer{.result = value.value_or(Json::object())});
    });
}

void FirebaseBridge::getFirebaseUserData(const std::string& firebaseId, const Owner& owner,
                                         OnDone onDone) {
    guarded(__func__, [&] { m_community->getFirebaseUserData(firebaseId, owner, onDone); });
}

void FirebaseBridge::likeSong(const std::string& songId, const Owner& owner,
                              std::function<void(const LikeAnswer&)> onAnswer) {
    guarded(__func__, [&] { m_community->likeSong(songId, owner, onAnswer); });
}

void FirebaseBridge::addPlayCount(const std::string& songId, const Owner& owner,
                                  std::function<void(const PlayAnswer&)> onAnswer) {
    guarded(__func__, [&] { m_community->addPlayCount(songId, owner, onAnswer); });
}

void FirebaseBridge::removeUnusedAttributes(Json& profile) {
    guarded(__func__, [&] { SharedSongCommunity::removeUnusedAttributes(profile); });
}

// The sign-ins, down to signOut, go to m_signIn, and the account data after them to m_sync. Both
// were built on m_identity, and so on the same database and pending sign-in.
void FirebaseBridge::loginGoogle(const LoginCallbacks& callbacks) {
    guarded(__func__, [&] { m_signIn->loginGoogle(callbacks); });
}

void FirebaseBridge::loginFacebook(const LoginCallbacks& callbacks) {
    guarded(__func__, [&] { m_signIn->loginFacebook(callbacks); });
}

void FirebaseBridge::loginWithEmail(const EmailSignIn& signIn) {
    guarded(__func__, [&] { m_signIn->loginWithEmail(signIn); });
}

void FirebaseBridge::createUserWithEmailPassword(const EmailSignIn& signIn) {
    guarded(__func__, [&] { m_signIn->createUserWithEmailPassword(signIn); });
}

void FirebaseBridge::signInAnonymous(const Owner& owner, Action onSignedIn) {
    guarded(__func__, [&] { m_signIn->signInAnonymous({owner, onSignedIn}); });
}

void FirebaseBridge::quickLogin(const Owner& owner, Action onSignedIn) {
    guarded(__func__, [&] { m_signIn->quickLogin({owner, onSignedIn}); });
}

void FirebaseBridge::signOut() {
    guarded(__func__, [&] { m_signIn->signOut(); });
}

void FirebaseBridge::getAllUserInfo(const Owner& owner, Action onSynced) {
    guarded(__func__, [&] { m_sync->getAllUserInfo({owner, onSynced}); });
}

void FirebaseBridge::updateExp(int amount, const Owner& owner,
                               std::function<void(bool isError)> onDone) {
    guarded(__func__, [&] { m_sync->updateExp(amount, {owner, onDone}); });
}

void FirebaseBridge::updateScore(const IdentitySync::ScoreUpdate& update) {
    guarded(__func__, [&] { m_sync->updateScore(update); });
}

void FirebaseBridge::mergeInfoFromParseById(const std::string& firebaseId,
                                            const std::string& facebookId) {
    guarded(__func__, [&] { m_sync->mergeInfoFromParseById(firebaseId, facebookId); });
}

// Of the daily challenge, the reward time and the score go to m_sync; the song, high scores and
// records below go through m_identityCommunity.
void FirebaseBridge::setTimeGotChallengeReward(std::int64_t startTime, const std::string& songId) {
    guarded(__func__, [&] { m_sync->setTimeGotChallengeReward(startTime, songId); });
}

void FirebaseBridge::updateScoreToDailyChallenge(int score, const std::string& songId) {
    guarded(__func__, [&] { m_sync->updateScoreToDailyChallenge(score, songId); });
}

void FirebaseBridge::showQueryError() {
    guarded(__func__, [&] { m_identity.showQueryError(); });
}

void FirebaseBridge::getChallengeSong(const Owner& owner, Action onDone) {
    guarded(__func__, [&] { m_identityCommunity->getChallengeSong({owner, onDone}); });
}

void FirebaseBridge::getNowChallengeHighScore(const Owner& owner, Action onDone) {
    guarded(__func__, [&] { m_identityCommunity->getNowChallengeHighScore({owner, onDone}); });
}

void FirebaseBridge::getLastChallengeHighScore(const Owner& owner,
                                               std::function<void(bool isError)> onDone) {
    guarded(__func__, [&] { m_identityCommunity->getLastChallengeHighScore({owner, onDone}); });
}

void FirebaseBridge::getChallengeRecord(EpochMilliseconds startTime, const Owner& owner,
                                        IdentityCommunity::OnRecords onRecords) {
    guarded(__func__,
            [&] { m_identityCommunity->getChallengeRecord(startTime, owner, onRecords); });
}

void FirebaseBridge::setLastTimePlaySong(const std::string& songId) {
    guarded(__func__, [&] { m_identityCommunity->setLastTimePlaySong(songId); });
}

void FirebaseBridge::getTopHitSonglist() {
    guarded(__func__, [&] { m_identityCommunity->getTopHitSonglist(); });
}

void FirebaseBridge::checkUpdate(const Owner& owner,
                                 std::function<void(const std::vector<VersionEntry>&)> onList) {
    guarded(__func__, [&] { m_identityCommunity->checkUpdate(owner, onList); });
}

// Builds the identity client on the first call and returns the same object from then on, so the
// reference holds as long as the bridge. If building it throws, m_auth stays empty and the next
// call tries again. There is no guard here: the error reaches the caller. Auth is given the
// database, and being declared after m_database it is destroyed before it.
Auth& FirebaseBridge::auth() {
    if (!m_auth) {
        const Platform& platform = m_core.platform;
        m_auth = std::make_unique<Auth>(Auth::Services{.network = m_core.platform.network,
                                                       .deployment = platform.deployment,
                                                       .store = m_core.store,
                                                       .credentials = m_core.plugins.credentials,
                                                       .database = *m_database,
                                                       .session = m_core.plugins.identitySession});
    }
    return *m_auth;
}

// Callers pass __func__ from outside the lambda, where it is still the method's name; inside, it
// would be operator(). The actions capture arguments by reference, so the guard has to run them
// before it returns. What a callback does after that is no longer covered by this call.
void FirebaseBridge::guarded(const char* operation, const Action& action) {
    m_core.guard.run("Firebase", operation, action);
}

} // namespace virelle
