/*
 * Groups a flat catalogue under its authors; the map's key order sets the order of the groups,
 * while songs within a group keep the catalogue's order.
 */
#include "screens/songbook/model/SongsByAuthor.h"

#include <algorithm>
#include <map>

namespace virelle {

std::vector<SongGroup> songsByAuthor(std::span<const SongRecord> catalogue,
                                     const GroupCategoryOf& groupCategoryOf) {
    std::map<std::string, std::vector<SongRecord>> byAuthor;
    for (SongRecord song : catalogue) {
        std::vector<SongRecord>& songs = byAuthor[song.author];
        // Looks only among this author's songs, so the same title by two authors stays unmarked in
        // both groups.
        const auto namesake = std::ranges::find(songs, song.title, &SongRecord::title);
        if (namesake != songs.end()) {
            if (namesake->file == song.file)
                continue;
            if (const auto category = groupCategoryOf(song.file))
                song.title += " (" + *category + ")";
        }
        songs.push_back(std::move(song));
    }
    std::vector<SongGroup> groups;
    for (auto& [author, songs] : byAuthor)
        groups.push_back({author, std::move(songs)});
    return groups;
}

} // namespace virelle
