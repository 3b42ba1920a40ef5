/*
 * Turns the full song list into the list for one category, by filtering copies and sorting them
 * from highest to lowest. The caller's songs are left unchanged, and the only lasting state is the
 * fixed category table. That table has to keep the order of the Index values, since the index
 * selects the case here.
 */
#include "screens/community/portal/PortalCategories.h"

#include <algorithm>

namespace virelle::portalCategories {

namespace {

constexpr char popular[] = "POPULAR";

std::vector<SharedSongRecord> where(const std::vector<SharedSongRecord>& songs,
                                    const std::function<bool(const SharedSongRecord&)>& keeps) {
    std::vector<SharedSongRecord> kept;
    std::ranges::copy_if(songs, std::back_inserter(kept), keeps);
    return kept;
}

// Takes songs of the given country with at least one play or, when there are none, those filed
// under the code POPULAR. With country "SE" and only unplayed songs there, the second lookup
// supplies the list, which may be empty too.
std::vector<SharedSongRecord> featured(const std::vector<SharedSongRecord>& songs,
                                       const std::string& country) {
    const auto playedIn = [&](const std::string& code) {
        return where(songs, [&](const SharedSongRecord& song) {
            return song.countryCode == code && song.playCount > 0;
        });
    };
    std::vector<SharedSongRecord> list = playedIn(country);
    if (list.empty())
        list = playedIn(popular);
    return list;
}

} // namespace

const std::vector<Category>& all() {
    static const std::vector<Category> categories{
        {"Featured", "icon_shared_songs.png"},   {"My Uploads", "icon_shared_songs.png"},
        {"Most Played", "icon_most_played.png"}, {"Top Rate", "icon_top_rate.png"},
        {"Newest", "icon_newest.png"},
    };
    return categories;
}

std::vector<SharedSongRecord> buildFilterData(std::size_t index,
                                              const std::vector<SharedSongRecord>& songs,
                                              const std::optional<std::string>& country) {
    std::vector<SharedSongRecord> list;
    switch (index) {
    case Featured:
        list = featured(songs, country.value_or(popular));
        std::ranges::stable_sort(list, std::greater{}, &SharedSongRecord::playCount);
        break;
    case MostPlayed:
        // One play is not enough here: the count has to be 2 or more. Ties keep their incoming
        // order, as the sort is stable.
        list = where(songs, [](const SharedSongRecord& song) { return song.playCount > 1; });
        std::ranges::stable_sort(list, std::greater{}, &SharedSongRecord::playCount);
        break;
    case TopRate:
        list = where(songs, [](const SharedSongRecord& song) { return song.likeCount > 1; });
        std::ranges::stable_sort(list, std::greater{}, &SharedSongRecord::likeCount);
        break;
    case Newest:
        list = songs;
        std::ranges::stable_sort(list, std::greater{}, &SharedSongRecord::updatedAt);
        break;
    // MyUploads has no case of its own, so it gives an empty list, as does an index outside the
    // enum.
    default:
        break;
    }
    return list;
}

} // namespace virelle::portalCategories
