/*
 * Settles, for each song and instrument, whether the stored or the incoming score stands; plays
 * and backend records both pass through updateSongRecord. A better score is saved here first, and
 * a signed-in player's play is then reported to the backend and ranked again. Reports without an
 * answer yet are counted by song, and afterReports holds its actions back until that count is down
 * to zero.
 */
#include "online/account/SongRecords.h"

#include "core/Core.h"
#include "core/score/InstrumentType.h"
#include "core/score/Levels.h"
#include "core/score/MaxScores.h"
#include "music/SongRecord.h"
#include "online/account/User.h"
#include "online/backend/ParseClient.h"
#include "online/backend/Wire.h"

namespace virelle {

void SongRecords::applyPlay(const SongResult& result) {
    updateSongRecord(result, Source::Play);
}

void SongRecords::applyServerRecords(const ScoresBySong& records) {
    for (const auto& [songId, scores] : records) {
        for (const Instrument instrument : allInstruments) {
            if (const auto& result = scores[instrument])
                updateSongRecord({songId, instrument, result->score, result->star}, Source::Server);
        }
    }
}

void SongRecords::afterReports(const std::string& songId, Action action) {
    if (const auto open = m_openReports.find(songId); open != m_openReports.end())
        open->second.waiting.push_back(std::move(action));
    else
        action();
}

void SongRecords::updateSongRecord(const SongResult& result, Source source) {
    User& user = m_context.user;
    std::optional<SongScore>& stored = user.playedSongs[result.songId][result.instrument];
    // A missing result counts as 0, so a first play that scores 0 leaves the instrument empty.
    const SongScore best = stored.value_or(SongScore{});
    const SongResult localBest{result.songId, result.instrument, best.score, best.star};
    if (result.score > best.score) {
        stored = {result.score, result.star};
        user.savePlayedSongs();
        if (source == Source::Play && user.isSignedInUser()) {
            report(result);
            user.updateUserRank(result.songId);
        }
    } else if (best.score > 0 && !best.star) {
        // A stored score above 0 means that the entry exists, so it can be dereferenced. The star
        // stays absent while the maximum score is unknown.
        stored->star = starOf(localBest);
        user.savePlayedSongs();
    } else if (source == Source::Server && result.score < best.score && user.isSignedInUser()) {
        report(localBest);
    }
}

std::optional<double> SongRecords::starOf(const SongResult& result) const {
    const auto maxScore =
        m_context.core.maxScores.getMaxScore({.file = result.songId}, result.instrument);
    if (!maxScore)
        return std::nullopt;
    // The cast keeps the fraction: 450 of 900 gives 0.5.
    return getScoreGain(static_cast<double>(result.score) / *maxScore).star;
}

void SongRecords::report(const SongResult& result) {
    // The uid is dereferenced unchecked, so callers must first make sure that somebody is signed
    // in.
    Json parameters{{"score", result.score},
                    {"user", userPointer(*m_context.user.getUid())},
                    {"songId", result.songId},
                    {"scoreType", instrumentTypes[result.instrument].score}};
    setIfPresent(parameters, "star", result.star);
    // Counted before the call goes out, so that the answer finds its entry however early it comes.
    ++m_openReports[result.songId].count;
    m_context.client.doInCloud(
        "updateSongRecord", parameters, *this,
        [this, songId = result.songId](JsonView) { onReportAnswered(songId); });
}

void SongRecords::onReportAnswered(const std::string& songId) {
    if (--m_openReports.at(songId).count > 0)
        return;
    // The entry leaves the map before the actions run: an action that calls afterReports for this
    // song runs its own at once, and a new report starts a fresh count.
    const auto answered = m_openReports.extract(songId);
    for (const Action& action : answered.mapped().waiting)
        action();
}

} // namespace virelle
