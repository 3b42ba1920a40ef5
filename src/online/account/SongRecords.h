#pragma once

#include "online/account/SongResult.h"
#include "online/account/SongScores.h"
#include "online/backend/BackendContext.h"

namespace virelle {

/// Keeps the best score and star of each song and instrument, here and on the backend.
class SongRecords {
public:
    explicit SongRecords(const BackendContext& context) : m_context(context) {}

    void applyPlay(const SongResult& result);
    /// Adopts the backend's higher scores, and sends it those that are higher here.
    void applyServerRecords(const ScoresBySong& records);

private:
    enum class Source { Play, Server };

    void updateSongRecord(const SongResult& result, Source source);
    std::optional<double> starOf(const SongResult& result) const;
    void report(const SongResult& result);

    BackendContext m_context;
};

} // namespace virelle
