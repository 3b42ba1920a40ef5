/*
 * Fills the song list once, from the catalogue or from given records, and answers lookups with
 * pointers into it.
 */
#include "music/SongData.h"

#include "music/catalogue/CatalogueRow.h"

#include <algorithm>

namespace virelle {

namespace {

// Record is deduced as const or not from the span, so one search serves both lookups.
template <typename Record>
Record* findSong(std::span<Record> songs, std::string_view id) {
    const auto found = std::ranges::find(songs, id, &SongRecord::file);
    return found == songs.end() ? nullptr : &*found;
}

} // namespace

SongData::SongData() {
    for (const CatalogueRow& row : catalogueRows())
        m_songs.push_back(row.toRecord());
}

SongData::SongData(std::vector<SongRecord> songs) : m_songs(std::move(songs)) {}

SongRecord* SongData::getSongById(std::string_view id) {
    return findSong(songs(), id);
}

const SongRecord* SongData::getSongById(std::string_view id) const {
    return findSong(songs(), id);
}

} // namespace virelle
