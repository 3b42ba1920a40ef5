/*
 * Takes the calls meant for the Parse backend and passes them to the parts that do the work, such
 * as experience, song records, sign-in, charts and translations. A typical method runs under
 * guarded, which reports by method name, and sends owner and callback together to one part.
 * grantPlay and claimChallengeReward take several steps whose order matters, and
 * getLeaderboardData waits for the song records before it asks the charts. The parts are made
 * together in Parts from one BackendContext.
 */
#include "online/ParseCloud.h"

#include "core/Core.h"
#include "core/ErrorGuard.h"
#include "core/store/LocalStore.h"
#include "online/account/AccountSync.h"
#include "online/account/Experience.h"
#include "online/account/PlayGrant.h"
#include "online/account/SignIn.h"
#include "online/account/SocialAccountLookup.h"
#include "online/account/SongRecords.h"
#include "online/account/User.h"
#include "online/backend/Releases.h"
#include "online/community/Charts.h"
#include "online/community/DailyChallengeSync.h"
#include "online/community/SharedSongs.h"
#include "online/country/RegionHelper.h"
#include "online/download/SongPartDownload.h"
#include "online/translation/TranslationCloud.h"

namespace virelle {

// accountSync is given experience and songRecords, and signIn is given accountSync, so these have
// to stay declared in that order. Being an Owner, the block can also hold the connection made in
// the constructor below.
struct ParseCloud::Parts : Owner {
    Parts(const BackendContext& context, GoogleSignIn& google, FacebookV4Manager& facebook,
          RegionHelper& region, PictureDownloads& pictures)
        : context(context), signIn(context, google, facebook, accountSync), charts(context, region),
          socialAccounts(context, pictures) {}

    BackendContext context;
    Experience experience{context};
    SongRecords songRecords{context};
    AccountSync accountSync{context, experience, songRecords};
    SignIn signIn;
    DailyChallengeSync challenge{context};
    Charts charts;
    SharedSongs sharedSongs{context};
    Releases releases{context};
    TranslationCloud translations{context};
    SocialAccountLookup socialAccounts;
    SongPartDownload partDownload{context.core};
};

ParseCloud::ParseCloud(const BackendContext& context, GoogleSignIn& google,
                       FacebookV4Manager& facebook, RegionHelper& region,
                       PictureDownloads& pictures)
    : m_parts(std::make_unique<Parts>(context, google, facebook, region, pictures)) {
    // Connected after m_parts is filled, since the handler goes through it, and tied to *m_parts
    // as owner. The lambda keeps this, so the ParseCloud has to stay where it was built.
    region.countryFound.connect(*m_parts, [this] { updateUserCountryCode(); });
}

ParseCloud::~ParseCloud() = default;

void ParseCloud::updateExp(int amount) {
    guarded(__func__, [&] { m_parts->experience.updateExp(amount); });
}

void ParseCloud::updateExp(int amount, const Owner& owner, std::function<void(bool)> onReply) {
    guarded(__func__, [&] { m_parts->experience.updateExp(amount, {owner, onReply}); });
}

// grantPlay applies the play too, so a result goes to one of the two, not both.
void ParseCloud::updateSongRecord(const SongResult& result) {
    guarded(__func__, [&] { m_parts->songRecords.applyPlay(result); });
}

void ParseCloud::grantPlay(const SongResult& result, int exp) {
    guarded(__func__, [&] {
        LocalStore& store = m_parts->context.core.store;
        const PlayGrant grant = PlayGrant::of(result, exp);
        // Saved before anything is granted, so a stop part-way leaves the grant in the store as a
        // trace of what was due.
        grant.save(store);
        m_parts->songRecords.applyPlay(result);
        // Set before updateExp, which saves the user record: the id and the experience it stands
        // for are then stored together. The other way round, a stop in between could leave the
        // experience without its id.
        m_parts->context.user.userData.grantId = grant.id;
        m_parts->experience.updateExp(exp);
        // Comes last, once both the song record and the experience have been updated; a throw
        // above skips this line, and the saved grant stays unsettled.
        PlayGrant::settle(store);
    });
}

void ParseCloud::loginGoogle(const LoginCallbacks& callbacks) {
    guarded(__func__, [&] { m_parts->signIn.loginGoogle(callbacks); });
}

void ParseCloud::loginFacebook(const LoginCallbacks& callbacks) {
    guarded(__func__, [&] { m_parts->signIn.loginFacebook(callbacks); });
}

void ParseCloud::quickLogin() {
    guarded(__func__, [&] { m_parts->signIn.quickLogin(); });
}

void ParseCloud::getAllUserInfo(const Owner& owner, Action onSynced) {
    guarded(__func__, [&] { m_parts->accountSync.getAllUserInfo({owner, onSynced}); });
}

void ParseCloud::updateUserCountryCode() {
    guarded(__func__, [&] { m_parts->accountSync.updateUserCountryCode(); });
}

void ParseCloud::getChallengeSong(const Owner& owner, Action onSong) {
    guarded(__func__, [&] { m_parts->challenge.getChallengeSong({owner, onSong}); });
}

void ParseCloud::getNowChallengeHighScore(const Owner& owner, Action onDone) {
    guarded(__func__, [&] { m_parts->challenge.getNowChallengeHighScore({owner, onDone}); });
}

// Uses an empty callback, for callers that do not wait for the outcome.
void ParseCloud::getNowChallengeHighScore() {
    guarded(__func__, [&] { m_parts->challenge.getNowChallengeHighScore({}); });
}

void ParseCloud::updateScoreToDailyChallenge(EpochMilliseconds startedTime, int score) {
    guarded(__func__, [&] { m_parts->challenge.updateScoreToDailyChallenge(startedTime, score); });
}

void ParseCloud::setChallengeRewardClaimedTime(EpochMilliseconds startTime,
                                               const std::string& songId) {
    guarded(__func__, [&] { m_parts->challenge.setChallengeRewardClaimedTime(startTime, songId); });
}

void ParseCloud::claimChallengeReward(EpochMilliseconds startTime, const std::string& songId,
                                      int exp) {
    guarded(__func__, [&] {
        // Noted after the save, the claim could be lost at a sudden stop while the experience
        // stayed.
        m_parts->challenge.noteClaim(startTime, songId);
        // This saves the user record, and the claim with it.
        m_parts->experience.updateExp(exp);
        // Reported last, when the claim is already noted on the device; a throw in the steps above
        // keeps the report from going out.
        m_parts->challenge.reportClaim(startTime, songId);
    });
}

void ParseCloud::getLeaderboardData(const std::string& songId, const Owner& owner,
                                    OnResult<LeaderboardData> onData) {
    // Built here and copied into the lambda, because the request may start after this method has
    // returned, when its arguments are gone.
    const Callback<const std::optional<LeaderboardData>&> answer(owner, std::move(onData));
    // A request that overtook the report of a new best score would bring back the old one.
    m_parts->songRecords.afterReports(songId, [this, songId, answer] {
        // The wait may outlast a guard set around the whole method, so the guard stands here,
        // around the request itself. The name is spelled out because __func__ would be operator()
        // in the lambda.
        guarded("getLeaderboardData", [&] { m_parts->charts.getLeaderboardData(songId, answer); });
    });
}

void ParseCloud::getTopHitSonglist(const Owner& owner, Action onList) {
    guarded(__func__, [&] { m_parts->charts.getTopHitSonglist({owner, onList}); });
}

void ParseCloud::getTopHitSonglist() {
    guarded(__func__, [&] { m_parts->charts.getTopHitSonglist({}); });
}

void ParseCloud::insertNewSharedSongData(const SharedSong& song) {
    guarded(__func__, [&] { m_parts->sharedSongs.insertNewSharedSongData(song); });
}

void ParseCloud::getSharedSongs(const Owner& owner, OnResult<std::vector<SharedSong>> onSongs) {
    guarded(__func__, [&] { m_parts->sharedSongs.getSharedSongs({owner, onSongs}); });
}

void ParseCloud::checkNewVersions(const Owner& owner,
                                  OnResult<std::vector<VersionEntry>> onVersions) {
    guarded(__func__, [&] { m_parts->releases.checkNewVersions({owner, onVersions}); });
}

void ParseCloud::getLinkSoundfont(const Owner& owner,
                                  std::function<void(bool, const std::string&)> onLink) {
    guarded(__func__, [&] { m_parts->releases.getLinkSoundfont({owner, onLink}); });
}

// The translation calls, from here to updateUserInfo, go to one TranslationCloud. An OnResult
// receives an optional, so callers have to handle an empty one.
void ParseCloud::getTopTranslationByLang(const std::string& userLang, const Owner& owner,
                                         OnResult<std::vector<TopTranslation>> onList) {
    guarded(__func__, [&] {
        m_parts->translations.getTopTranslationByLang(userLang, {owner, onList});
    });
}

void ParseCloud::getAllTranslationByKeyNUser(const std::string& userLang,
                                             const std::string& username, const Owner& owner,
                                             OnResult<std::vector<UserTranslation>> onList) {
    guarded(__func__, [&] {
        m_parts->translations.getAllTranslationByKeyNUser(userLang, username, {owner, onList});
    });
}

void ParseCloud::getAllTranslationByKeyNLang(const std::string& userLang,
                                             const std::string& keyName, const Owner& owner,
                                             OnResult<std::vector<TranslationRecord>> onList) {
    guarded(__func__, [&] {
        m_parts->translations.getAllTranslationByKeyNLang(userLang, keyName, {owner, onList});
    });
}

void ParseCloud::voteATranslation(const VoteRequest& vote, const Owner& owner,
                                  OnResult<int> onLike) {
    guarded(__func__, [&] { m_parts->translations.voteATranslation(vote, {owner, onLike}); });
}

void ParseCloud::addToTranslateCommunity(const TranslationSubmission& submission,
                                         const Owner& owner, OnResult<SubmissionReply> onReply) {
    guarded(__func__, [&] {
        m_parts->translations.addToTranslateCommunity(submission, {owner, onReply});
    });
}

void ParseCloud::getKeyImageByKeyName(const std::string& keyName, const Owner& owner,
                                      OnResult<ScreenshotReply> onReply) {
    guarded(__func__, [&] {
        m_parts->translations.getKeyImageByKeyName(keyName, {owner, onReply});
    });
}

// Goes to the translations and leaves signIn alone: it registers a translator and does not sign
// the player in.
void ParseCloud::registerUser(const TranslatorRegistration& registration, const Owner& owner,
                              OnResult<TranslatorInfo> onTranslator) {
    guarded(__func__, [&] {
        m_parts->translations.registerUser(registration, {owner, onTranslator});
    });
}

void ParseCloud::updateUserInfo(const TranslatorUpdate& update, const Owner& owner,
                                OnResult<TranslatorUpdateReply> onReply) {
    guarded(__func__, [&] { m_parts->translations.updateUserInfo(update, {owner, onReply}); });
}

void ParseCloud::getInfoByFacebookId(const std::string& facebookId, const Owner& owner,
                                     std::function<void(JsonView)> onInfo) {
    guarded(__func__, [&] {
        m_parts->socialAccounts.getInfoByFacebookId(facebookId, {owner, onInfo});
    });
}

void ParseCloud::downloadAvatar(const std::string& facebookId, const Owner& owner,
                                std::function<void(const std::optional<Path>&)> onDone) {
    guarded(__func__, [&] { m_parts->socialAccounts.downloadAvatar(facebookId, {owner, onDone}); });
}

// Nothing is fetched, and the callback does not wait for a reply, so a caller must have its own
// state in order before it asks.
void ParseCloud::getSongList(const Owner& owner, Action onList) {
    // The list comes with the catalogue, which is in place before any screen asks.
    guarded(__func__, [&] { Callback<>(owner, std::move(onList))(); });
}

void ParseCloud::downloadSongForTest(
    const std::string& songId, int instrumentIndex, const Owner& owner,
    std::function<void(bool, const std::string&, int)> onDownloaded) {
    const SongPartDownload::OnDownloaded answer(owner, std::move(onDownloaded));
    guarded(__func__, [&] { m_parts->partDownload.download(songId, instrumentIndex, answer); });
}

// Reaches the guard through m_parts, so it cannot be used before the constructor has filled them.
// The actions borrow their arguments by reference and have to run before this returns.
void ParseCloud::guarded(const char* operation, const Action& action) {
    m_parts->context.core.guard.run("ParseCloud", operation, action);
}

} // namespace virelle
