#pragma once

#include "engine/base/Callback.h"
#include "online/account/SongResult.h"
#include "online/account/SongScores.h"
#include "online/backend/BackendContext.h"

#include <map>
#include <vector>

namespace virelle {

/// Keeps the best score and star of each song and instrument, here and on the backend.
class SongRecords : private Owner {
public:
    explicit SongRecords(const BackendContext& context) : m_context(context) {}

    void applyPlay(const SongResult& result);
    /// Adopts the backend's higher scores, and sends it those that are higher here.
    void applyServerRecords(const ScoresBySong& records);
    /// Runs the action once the backend has answered every report on that song, or failed to.
    void afterReports(const std::string& songId, Action action);

private:
    enum class Source { Play, Server };

    struct OpenReports {
        int count = 0;
        std::vector<Action> waiting;
    };

    void updateSongRecord(const SongResult& result, Source source);
    std::optional<double> starOf(const SongResult& result) const;
    void report(const SongResult& result);
    void onReportAnswered(const std::string& songId);

    BackendContext m_context;
    /// By song id.
    std::map<std::string, OpenReports> m_openReports;
};

} // namespace virelle
