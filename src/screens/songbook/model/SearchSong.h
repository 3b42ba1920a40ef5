#pragma once

#include "music/SongRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace virelle {

/// Finds the songs whose title or author holds any of a query's words.
class SearchSong {
public:
    void init(std::vector<SongRecord> songs);
    /// Those that hold the most words come first, and equal ones by title.
    std::vector<SongRecord> search(std::string_view text) const;

private:
    struct Entry {
        SongRecord song;
        /// The title and the author in lower case.
        std::string haystack;
    };

    std::vector<Entry> m_entries;
};

} // namespace virelle
