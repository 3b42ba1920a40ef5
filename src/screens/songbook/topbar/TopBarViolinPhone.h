#pragma once

#include "screens/songbook/topbar/TopBarViolin.h"
#include "ui/paging/TabBar.h"

namespace virelle {

/// The phone's top bar: a strip of tabs, which the search button swaps for the search field.
class TopBarViolinPhone : public TopBarViolin {
public:
    struct Options {
        double width = 0;
        double height = 0;
        /// Their labels are shown in capitals.
        std::vector<TabButton> tabs;
    };

    TopBarViolinPhone(Ui& ui, const Options& options);

    TabBar& tabBar() const { return m_tabBar; }
    /// Selects a tab and scrolls it into view.
    void setTabFocus(std::size_t index, const std::optional<Slide>& slide = {},
                     bool refreshContent = false);
    void showHideSearchGroup();

private:
    TabBar& createTabBar(Ui& ui, std::vector<TabButton> tabs);
    void searchClosed() override;
    void crossFade(DisplayObject& from, DisplayObject& to, Action done = {});
    double tabBarWidth() const;

    TabBar& m_tabBar;
};

} // namespace virelle
