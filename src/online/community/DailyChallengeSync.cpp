/*
 * Keeps the shared challenge state in step with the backend. A refresh runs two chains side by
 * side, one for the current challenge and one for the last: each reads which challenge a class
 * names, then asks for its records. The player's own score is fetched beside them, and scores and
 * reward claims are sent the other way. Replies that cannot be used change nothing, so earlier
 * standings survive a failure.
 */
#include "online/community/DailyChallengeSync.h"

#include "core/Core.h"
#include "core/Utilities.h"
#include "core/settings/ApplicationSettings.h"
#include "core/songs/DailySong.h"
#include "engine/Platform.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Wire.h"

namespace virelle {

namespace {

std::optional<ChallengeStandings> challengeOf(JsonView songId, JsonView startTime) {
    // Both parts are required, since a song without its start time would not identify a challenge.
    if (!songId.text() || !startTime.integer64())
        return std::nullopt;
    return ChallengeStandings{.songId = *songId.text(), .startTime = *startTime.integer64()};
}

std::optional<ChallengeStandings> withRecords(ChallengeStandings standings, JsonView rows) {
    // An empty array gives standings without records, anything but an array gives nothing. Rows
    // keep the order of the reply, so the best-first rule of `records` rests on the backend.
    if (!rows.isArray())
        return std::nullopt;
    for (const JsonView row : rows.items()) {
        if (row["user"].isObject())
            standings.records.push_back(
                {row["scoreViolin"].integer().value_or(0), UserProfile::fromJson(row["user"])});
    }
    return standings;
}

} // namespace

void DailyChallengeSync::getChallengeSong(Callback<> onSong) {
    m_context.client.doInCloud("getChallengeSong", {}, *this, [this, onSong](JsonView result) {
        // The cloud function calls the field `startedTime`, while the rows read by `readChallenge`
        // call it `startTime`. Without a usable reply `onSong` is not called.
        if (const auto challenge = challengeOf(result["songId"], result["startedTime"])) {
            m_context.core.dailySong.setDailySong(challenge->songId, challenge->startTime);
            onSong();
        }
    });
}

void DailyChallengeSync::getNowChallengeHighScore(Callback<> onDone) {
    // The count is shared because both chains hold copies of this action. Each chain must call it
    // exactly once on every path: a missed call would leave `onDone` waiting for good, a second
    // one would fire it early. If the last challenge needs no fetch, the count drops from 2 to 1
    // at once and the current chain's end brings it to 0.
    const Action onPartDone = [remaining = std::make_shared<int>(2), onDone] {
        if (--*remaining == 0)
            onDone();
    };
    getCurrentChallenge(onPartDone);
    getLastChallengeHighScore(onPartDone);
}

void DailyChallengeSync::getCurrentChallenge(Action onDone) {
    const auto keep = [this, onDone](std::optional<ChallengeStandings> standings) {
        if (standings) {
            const Calendar& calendar = m_context.core.platform.calendar;
            m_context.challenge.nowChallengeHighScore = std::move(standings);
            m_context.core.settings.remainDailySong = {.server = getTimeRemainOfDayInSec(calendar),
                                                       .device = calendar.nowInSeconds()};
        }
        onDone();
    };
    readChallenge("ChallengeSong", [this, keep, onDone](const auto& challenge) {
        if (!challenge)
            return onDone();
        m_context.core.dailySong.setDailySong(challenge->songId, challenge->startTime);
        // Nothing waits for this request, so the player's score may still be missing when `onDone`
        // runs.
        getMyChallengeRecord(challenge->startTime);
        getChallengeRecord(*challenge, keep);
    });
}

void DailyChallengeSync::getLastChallengeHighScore(Action onDone) {
    if (m_context.user.userData.completedDailySong.empty() ||
        m_context.challenge.skipRetrieveLastChallenge)
        return onDone();
    const auto keep = [this, onDone](std::optional<ChallengeStandings> standings) {
        // Standings without records are ignored here, whereas for the current challenge they
        // replace the earlier ones.
        if (standings && !standings->records.empty())
            m_context.challenge.lastChallengeHighScore = std::move(standings);
        onDone();
    };
    readChallenge("LastChallengeSong", [this, keep, onDone](const auto& challenge) {
        if (challenge && awaitsReward(*challenge))
            getChallengeRecord(*challenge, keep);
        else
            onDone();
    });
}

void DailyChallengeSync::getMyChallengeRecord(EpochMilliseconds startTime) {
    const std::pair subject{startTime, m_context.user.getUid()};
    // A score about another challenge or player is cleared at once: going from {100, "a"} to {100,
    // "b"} resets it. Asking again about the same subject keeps the known score until the reply
    // comes.
    if (std::exchange(m_myRecordSubject, subject) != subject)
        m_context.challenge.myChallengeRecord.reset();
    if (!m_context.user.isSignedInUser())
        return;
    // Relies on a signed-in user having a uid.
    const Json parameters{{"user", userPointer(*subject.second)}, {"startedTime", startTime}};
    m_context.client.doInCloud(
        "getChallengeRecordByUser", parameters, *this, [this, subject](JsonView result) {
            // Drops a late reply if the subject has changed since the request. A present result
            // without an integer score clears the record.
            if (result.isPresent() && subject == m_myRecordSubject)
                m_context.challenge.myChallengeRecord = result["scoreViolin"].integer();
        });
}

void DailyChallengeSync::readChallenge(const std::string& className, OnStandings onChallenge) {
    m_context.client.readData(className, *this, [onChallenge](JsonView reply) {
        const JsonView row = reply["results"].at(0);
        onChallenge(challengeOf(row["songId"], row["startTime"]));
    });
}

void DailyChallengeSync::getChallengeRecord(const ChallengeStandings& challenge,
                                            OnStandings onStandings) {
    m_context.client.doInCloud(
        "getChallengeRecord", {{"startedTime", challenge.startTime}}, *this,
        [challenge, onStandings](JsonView rows) { onStandings(withRecords(challenge, rows)); });
}

bool DailyChallengeSync::awaitsReward(const ChallengeStandings& challenge) const {
    const UserData& record = m_context.user.userData;
    const auto completed = record.completedDailySong.find(challenge.songId);
    // With a challenge for song "s" started at 500, the reward is due if "s" was completed at 500
    // and the last rewarded time is, say, 400. A completion recorded at 300 belongs to an earlier
    // challenge with the same song and does not count.
    return completed != record.completedDailySong.end() &&
           completed->second == challenge.startTime && record.timeRewarded != challenge.startTime;
}

void DailyChallengeSync::updateScoreToDailyChallenge(EpochMilliseconds startedTime, int score) {
    if (!m_context.user.isSignedInUser())
        return;
    m_context.client.doInCloud("updateScoreToDailyChallenge",
                               {{"score", score},
                                {"user", userPointer(*m_context.user.getUid())},
                                {"startedTime", startedTime}});
}

void DailyChallengeSync::setChallengeRewardClaimedTime(EpochMilliseconds startTime,
                                                       const std::string& songId) {
    // The claim must be noted before the save, or the saved record would lack it.
    noteClaim(startTime, songId);
    m_context.user.saveUserData();
    reportClaim(startTime, songId);
}

void DailyChallengeSync::noteClaim(EpochMilliseconds startTime, const std::string& songId) {
    // `awaitsReward` compares this time, so from here on the challenge no longer counts as
    // unclaimed.
    m_context.user.userData.timeRewarded = startTime;
    m_context.user.userData.songIdRewarded = songId;
}

void DailyChallengeSync::reportClaim(EpochMilliseconds startTime, const std::string& songId) {
    const User& user = m_context.user;
    // Without a sign-in the claim stays in the user record alone.
    if (user.isSignedInUser())
        m_context.client.doInCloud(
            "setChallengeRewardClaimedTime",
            {{"time", startTime}, {"uid", *user.getUid()}, {"songId", songId}});
}

} // namespace virelle
