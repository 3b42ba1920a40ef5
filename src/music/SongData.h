#pragma once

#include "music/SongRecord.h"

#include <span>
#include <string_view>
#include <vector>

namespace virelle {

/// The song catalogue of one run. Its records stay at their addresses, so a pointer to one is good
/// for as long as the catalogue lives, and a change to one is seen by everybody.
class SongData {
public:
    /// The songs shipped with the app.
    SongData();
    explicit SongData(std::vector<SongRecord> songs);

    SongData(const SongData&) = delete;
    SongData& operator=(const SongData&) = delete;

    std::span<SongRecord> songs() { return m_songs; }
    std::span<const SongRecord> songs() const { return m_songs; }

    /// The first record whose `file` is the id, or null.
    SongRecord* getSongById(std::string_view id);
    const SongRecord* getSongById(std::string_view id) const;

private:
    std::vector<SongRecord> m_songs;
};

} // namespace virelle
