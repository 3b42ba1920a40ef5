#pragma once

#include "engine/base/Callback.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "online/account/LoginCallbacks.h"
#include "online/account/SongResult.h"
#include "online/backend/VersionEntry.h"
#include "online/community/ChallengeStandings.h"
#include "online/community/LeaderboardData.h"
#include "online/community/SharedSong.h"
#include "online/translation/TranslationRecords.h"

#include <memory>

namespace virelle {

struct BackendContext;
class FacebookV4Manager;
class GoogleSignIn;
class PictureDownloads;
class RegionHelper;

/// The screens' one door to the backend. Each operation works on the local record first, sends
/// only what a signed-in player may send, and fails silently unless it says otherwise.
///
/// Only a callback belongs to its owner: the work itself goes on after the screen has gone.
class ParseCloud {
public:
    template <typename T>
    using OnResult = std::function<void(const std::optional<T>&)>;

    ParseCloud(const BackendContext& context, GoogleSignIn& google, FacebookV4Manager& facebook,
               RegionHelper& region, PictureDownloads& pictures);
    ~ParseCloud();

    /// Adds to the local total at once, and then to the backend's.
    void updateExp(int amount);
    /// The callback runs after each reply, or at once for a player who is not signed in.
    void updateExp(int amount, const Owner& owner, std::function<void(bool isError)> onReply);
    /// Keeps a new best score and reports it.
    void updateSongRecord(const SongResult& result);
    /// Both of the above for a finished play, so that however the app ends the player has the
    /// play's experience exactly once.
    void grantPlay(const SongResult& result, int exp);

    /// A failure shows the error dialog. Screens open PopupLogin, which calls these two.
    void loginGoogle(const LoginCallbacks& callbacks);
    void loginFacebook(const LoginCallbacks& callbacks);
    /// Brings a returning player in step at start-up, without any dialog.
    void quickLogin();
    /// Brings the account in step. The callback does not run when that fails.
    void getAllUserInfo(const Owner& owner, Action onSynced);
    void updateUserCountryCode();

    /// Sets the daily song. The callback runs only when the backend named one.
    void getChallengeSong(const Owner& owner, Action onSong);
    /// Fills the ChallengeState. The callback always runs, once.
    void getNowChallengeHighScore(const Owner& owner, Action onDone);
    void getNowChallengeHighScore();
    void updateScoreToDailyChallenge(EpochMilliseconds startedTime, int score);
    /// Records the claim locally for any player, and reports it for one who is signed in.
    void setChallengeRewardClaimedTime(EpochMilliseconds startTime, const std::string& songId);
    /// The same with the reward's experience, both in one write: a crash cannot part them.
    void claimChallengeReward(EpochMilliseconds startTime, const std::string& songId, int exp);

    void getLeaderboardData(const std::string& songId, const Owner& owner,
                            OnResult<LeaderboardData> onData);
    /// Loads the saved list at once. The callback runs only when a fresh one has replaced it.
    void getTopHitSonglist(const Owner& owner, Action onList);
    void getTopHitSonglist();
    /// Registers an uploaded song under the signed-in player, and tells the outcome in a dialog.
    void insertNewSharedSongData(const SharedSong& song);
    /// The published songs, newest first.
    void getSharedSongs(const Owner& owner, OnResult<std::vector<SharedSong>> onSongs);

    void checkNewVersions(const Owner& owner, OnResult<std::vector<VersionEntry>> onVersions);
    /// Without success the address is the deployment's fallback.
    void getLinkSoundfont(const Owner& owner,
                          std::function<void(bool success, const std::string& url)> onLink);

    // The translation community. The backend takes the sender from the session.
    void getTopTranslationByLang(const std::string& userLang, const Owner& owner,
                                 OnResult<std::vector<TopTranslation>> onList);
    void getAllTranslationByKeyNUser(const std::string& userLang, const std::string& username,
                                     const Owner& owner,
                                     OnResult<std::vector<UserTranslation>> onList);
    void getAllTranslationByKeyNLang(const std::string& userLang, const std::string& keyName,
                                     const Owner& owner,
                                     OnResult<std::vector<TranslationRecord>> onList);
    /// Answers the translation's votes after this one.
    void voteATranslation(const VoteRequest& vote, const Owner& owner, OnResult<int> onLike);
    void addToTranslateCommunity(const TranslationSubmission& submission, const Owner& owner,
                                 OnResult<SubmissionReply> onReply);
    void getKeyImageByKeyName(const std::string& keyName, const Owner& owner,
                              OnResult<ScreenshotReply> onReply);
    void registerUser(const TranslatorRegistration& registration, const Owner& owner,
                      OnResult<TranslatorInfo> onTranslator);
    void updateUserInfo(const TranslatorUpdate& update, const Owner& owner,
                        OnResult<TranslatorUpdateReply> onReply);

    /// A developer's look at an account known by its social-network id: its best scores as
    /// {records}, null after a failure; and its picture, kept among the avatars.
    void getInfoByFacebookId(const std::string& facebookId, const Owner& owner,
                             std::function<void(JsonView answer)> onInfo);
    void downloadAvatar(const std::string& facebookId, const Owner& owner,
                        std::function<void(const std::optional<Path>& file)> onDone);

    // For the developer's checks of the catalogue. Each calls back once, also on failure.
    /// Calls back once the parts that cloud storage offers are known.
    void getSongList(const Owner& owner, Action onList);
    /// Fetches a song's part, instrument 1 to 3, into the documents' "songs/", and tells whether
    /// that worked, the file's name there and the instrument asked for.
    void downloadSongForTest(
        const std::string& songId, int instrumentIndex, const Owner& owner,
        std::function<void(bool isSuccess, const std::string& file, int instrumentIndex)>
            onDownloaded);

private:
    struct Parts;

    void guarded(const char* operation, const Action& action);

    std::unique_ptr<Parts> m_parts;
};

} // namespace virelle
