#pragma once

#include "engine/display/Group.h"
#include "online/community/LeaderboardData.h"

#include <vector>

namespace virelle {

class LeaderboardTabAndListView;
class LeaderboardTopBarPhone;
class Online;
class TableView;

/// The leaderboard card: a song's lists under tabs for friends (of a Facebook user only), the
/// country and everyone. Its origin is its top left.
class LeaderboardListView : public Group {
public:
    enum class Category { Friend, Country, Global };

    struct Options {
        double width = 0;
        double height = 0;
        LeaderboardData data;
    };

    LeaderboardListView(Online& online, const Options& options);

    /// Another one shows after `notifyDataSetChanged`.
    LeaderboardData data;

    /// By a tap, a swipe or `focusToPossibleTab`.
    Signal<Category> onTabSelected;

    void notifyDataSetChanged();
    /// Selects the country's tab.
    void focusToPossibleTab();

    Category currentCategory() const { return m_current; }
    const std::optional<LeaderboardList>& listOf(Category category) const;
    std::optional<std::size_t> getTabIndexById(Category category) const;

private:
    void addFrame(Size size);
    std::vector<std::string> tabNames() const;
    void selectCategory(Category category);
    void addRecordItems(TableView& page, Category category);
    void addInviteRow(TableView& page);

    Online& m_online;
    std::vector<Category> m_categories;
    Category m_current = Category::Friend;
    LeaderboardTopBarPhone& m_topBar;
    LeaderboardTabAndListView& m_pages;
};

} // namespace virelle
