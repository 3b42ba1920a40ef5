/*
 * Turns a finished run into stars and experience, and passes them to the cloud, the user data and
 * analytics. The constructor works out the gain once, and the other methods read it. For a
 * challenge run, store() comes first and enterInChallenge() second, as the latter opens another
 * scene. The song is held by reference, so it must outlive the object.
 */
#include "screens/fun/RunRecords.h"

#include "core/Core.h"
#include "core/RuntimeState.h"
#include "core/SceneNames.h"
#include "core/score/MaxScores.h"
#include "core/settings/ApplicationSettings.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneAdapter.h"
#include "online/FirebaseBridge.h"
#include "online/Online.h"
#include "online/ParseCloud.h"
#include "online/account/SongResult.h"
#include "online/account/User.h"
#include "plugins/Plugins.h"
#include "plugins/analytics/CrashReporter.h"
#include "screens/SceneParams.h"
#include "screens/Services.h"

namespace virelle {

namespace {

// Leaves "Value" out when the gain is not known, so that such a run isn't counted as one with no
// stars.
AnalyticsAttributes withStars(AnalyticsAttributes attributes,
                              const std::optional<ScoreGain>& gain) {
    if (gain)
        attributes["Value"] = gain->star;
    return attributes;
}

} // namespace

RunRecords::RunRecords(Services& services, const SongRecord& song, int score)
    : m_services(services), m_song(song), m_score(score) {
    // An empty optional compares as less than 0, so this one test rejects both an unknown maximum
    // and a zero one, which would otherwise be a divisor. With a score of 800 and a maximum of
    // 1000, the ratio is 0.8.
    if (const auto maximum = services.core.maxScores.getMaxScore(song); maximum > 0)
        m_gain = getScoreGain(static_cast<double>(score) / *maximum);
}

void RunRecords::store(const std::string& label, std::optional<int> exp) const {
    const ApplicationSettings& settings = m_services.core.settings;
    const SongResult result{.songId = m_song.file,
                            .instrument = settings.instrument,
                            .score = m_score,
                            .star = m_gain ? std::optional(m_gain->star) : std::nullopt};
    // Tests whether experience was passed, not its amount: a challenge run with an unknown maximum
    // passes 0 and still takes the granting path.
    if (exp)
        m_services.online.parseCloud.grantPlay(result, *exp);
    else
        m_services.online.parseCloud.updateSongRecord(result);
    logCompletion(label);

    if (m_song.isDailyFree && settings.dailySongStartedTime) {
        User& user = m_services.online.user;
        // Keyed by the song's file, with the start time of the daily song as the value, so a later
        // daily run of the same song replaces the entry.
        user.userData.completedDailySong[m_song.file] = *settings.dailySongStartedTime;
        user.saveUserData();
    }
}

void RunRecords::logCompletion(const std::string& label) const {
    const User& user = m_services.online.user;
    FirebaseBridge& firebase = m_services.online.firebase;
    firebase.logEventPostScore(m_score, getUserLevel(user.getExp()).level, m_song.file);
    firebase.setUserProperty("song_played", static_cast<double>(user.playedSongs.size()));
    m_services.plugins.crashReporter.logEvent(
        "Play Complete", withStars({{"Scene", sceneNames::playFun}, {"Label", label}}, m_gain));
}

void RunRecords::enterInChallenge(std::optional<int> expBefore) const {
    const Core& core = m_services.core;
    // Without a start time no score is sent, but the standings still open.
    if (const auto& startedTime = core.settings.dailySongStartedTime)
        m_services.online.parseCloud.updateScoreToDailyChallenge(*startedTime, m_score);

    // With an unknown maximum, a default gain stands in, because the result needs plain numbers
    // where SongResult can leave the stars empty.
    const ScoreGain gain = m_gain.value_or(ScoreGain{});
    const ChallengeRunResult result{.score = m_score,
                                    .star = gain.star,
                                    .songId = m_song.file,
                                    .rewardExp = gain.rewardExp,
                                    .expBefore = expBefore};
    scenes().openScene(sceneNames::dailyChallengeResult,
                       {.effect = SceneEffect::SlideLeft,
                        .time = 300ms,
                        .params = DailyChallengeParams{sceneNames::playFun, result}});

    // The event is logged only when the place the player came from was noted. The song is still
    // read here, after openScene(), so it must survive that call.
    if (const auto& origin = core.state.gotoChallengeFrom) {
        m_services.plugins.crashReporter.logEvent(
            "Play Challenge Song",
            withStars({{"Action", *origin}, {"Label", m_song.title}}, m_gain));
    }
}

} // namespace virelle
