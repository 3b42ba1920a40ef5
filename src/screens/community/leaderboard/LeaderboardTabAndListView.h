#pragma once

#include "ui/paging/AndroidTabAndListView.h"

namespace virelle {

/// Pages that are swiped between and that all show one set of data, so they are refilled together.
class LeaderboardTabAndListView : public AndroidTabAndListView {
public:
    LeaderboardTabAndListView(TabBar& tabBar, const Options& options);

    /// Refills the pages that have been made. Each stays where it was scrolled to.
    void notifyDataSetChanged();

private:
    std::size_t m_pageCount;
};

} // namespace virelle
