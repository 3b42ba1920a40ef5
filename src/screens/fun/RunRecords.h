#pragma once

#include "core/score/Levels.h"

#include <optional>
#include <string>

namespace virelle {

struct Services;
struct SongRecord;

/// Stores and reports a finished run of a catalogue song.
class RunRecords {
public:
    RunRecords(Services& services, const SongRecord& song, int score);

    /// Keeps the score if it is the best so far, and marks the daily song as played. With `exp`,
    /// grants that experience in the same step. `label` names the song in analytics.
    void store(const std::string& label, std::optional<int> exp = {}) const;
    /// The experience that a run of the daily challenge earns.
    int challengeExp() const { return m_gain ? m_gain->rewardExp : 0; }
    /// Sends the score to the daily challenge, and opens the scene with its standings. With
    /// `expBefore`, the run's experience has been granted already.
    void enterInChallenge(std::optional<int> expBefore = {}) const;

private:
    void logCompletion(const std::string& label) const;

    Services& m_services;
    const SongRecord& m_song;
    int m_score;
    /// Absent when the song's maximum score is not known.
    std::optional<ScoreGain> m_gain;
};

} // namespace virelle
