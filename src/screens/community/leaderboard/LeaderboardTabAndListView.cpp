/*
 * Counts its pages once, from the tabs the bar has at construction, and refreshes them in index
 * order when the data changes.
 */
#include "screens/community/leaderboard/LeaderboardTabAndListView.h"

#include "ui/paging/TabBar.h"

namespace virelle {

LeaderboardTabAndListView::LeaderboardTabAndListView(TabBar& tabBar, const Options& options)
    : AndroidTabAndListView(tabBar, options), m_pageCount(tabBar.buttons().size()) {}

void LeaderboardTabAndListView::notifyDataSetChanged() {
    for (std::size_t page = 0; page < m_pageCount; ++page)
        refreshItems(page);
}

} // namespace virelle
